#include "Application.h"
#include "PlayerProgram.h"

#include <QApplication>
#include <QStringList>

namespace {

// One optional argument, the task file to open (a file manager passes the
// file it was asked to open). Arguments past the first are ignored.
QString FileArgument()
{
    return QCoreApplication::arguments().value(1);
}

}  // namespace

int main(int argc, char* argv[])
{
    platform::RequireDisplay(argc, argv);
    QApplication app(argc, argv);
    const auto program = player::StartPlayer(app, FileArgument());
    return QApplication::exec();
}
