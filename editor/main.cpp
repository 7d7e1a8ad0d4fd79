/*
 * Starts the editor and returns the event loop's exit code.
 */
#include "EditorProgram.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Declared after app, so destroyed before it.
    const auto program = editor::StartEditor(app);
    return QApplication::exec();
}
