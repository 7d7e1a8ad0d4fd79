#include "Unit1.h"

TForm1::TForm1()
{
    setWindowTitle(QStringLiteral("Ломпар"));
    resize(520, 360);
}
