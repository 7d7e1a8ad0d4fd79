// The floor for the player's start-up: one empty window with a one-item menu.
#include "QuitWhenIdle.h"

#include <QApplication>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Окно"));
    auto* menuBar = new QMenuBar(&window);
    menuBar->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Открыть"));
    auto* layout = new QVBoxLayout(&window);
    layout->setMenuBar(menuBar);
    window.show();
    QuitWhenIdle();
    return QApplication::exec();
}
