#include "Application.h"
#include "Encoding.h"
#include "PlayerProgram.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::SetUpApplication(app, QStringLiteral("taskplayer"));
    platform::RequireCp1251Codec();
    PlayerProgram program;
    program.Form1->show();
    return QApplication::exec();
}
