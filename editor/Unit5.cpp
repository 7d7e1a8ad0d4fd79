#include "Unit5.h"

#include "EditorProgram.h"
#include "Encoding.h"
#include "TaskFile.h"

#include <QPushButton>

namespace editor {

TForm5::TForm5(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Проверочная работа"));
    resize(640, 480);
    Label1.Caption = platform::FromCp1251(taskfile::NoPasswordMarker);
    Button4 = new QPushButton(QStringLiteral("Готово"), this);
    Button4->hide();
}

void TForm5::FormClose() { program_.Close(); }

}  // namespace editor
