#include "Unit4.h"

#include "EditorProgram.h"
#include "Encoding.h"
#include "TaskFile.h"

namespace editor {

TForm4::TForm4(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Тест"));
    resize(640, 480);
    Label7.Caption = platform::FromCp1251(taskfile::NoPasswordMarker);
}

void TForm4::FormClose() { program_.Close(); }

}  // namespace editor
