#include "Unit6.h"

#include "EditorProgram.h"

namespace editor {

TForm6::TForm6(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Редактор вопросов"));
    resize(480, 320);
}

void TForm6::FormClose() { program_.Close(); }

}  // namespace editor
