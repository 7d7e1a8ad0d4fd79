#include "PlayerProgram.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const auto program = StartPlayer(app);
    return QApplication::exec();
}
