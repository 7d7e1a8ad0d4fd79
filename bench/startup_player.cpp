// The player's own start-up, as in its main(), ending once idle.
#include "PlayerProgram.h"
#include "QuitWhenIdle.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const auto program = player::StartPlayer(app);
    QuitWhenIdle();
    return QApplication::exec();
}
