#include "Unit7.h"

#include "EditorProgram.h"

namespace editor {

TForm7::TForm7(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Критерии оценивания"));
    resize(480, 300);
    Label8.Caption = QStringLiteral("Label8");
}

void TForm7::FormClose() { program_.Close(); }

}  // namespace editor
