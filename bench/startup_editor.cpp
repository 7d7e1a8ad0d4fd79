// The editor's own start-up, as in its main(), ending once idle.
#include "EditorProgram.h"
#include "QuitWhenIdle.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const auto program = editor::StartEditor(app);
    QuitWhenIdle();
    return QApplication::exec();
}
