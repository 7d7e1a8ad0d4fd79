#include "Unit8.h"

#include "EditorProgram.h"

namespace editor {

TForm8::TForm8(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Введите пароль"));
    resize(480, 320);
}

void TForm8::FormClose() { program_.Close(); }

}  // namespace editor
