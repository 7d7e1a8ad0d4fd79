#include "Application.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::SetUpApplication(app, QStringLiteral("taskeditor"));
    TForm1 form1;
    form1.show();
    return QApplication::exec();
}
