#include "MenuBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace platform {

namespace {
// Qt's menu bar answers a lone Alt only under styles that ask for it, as
// the Windows style does; this one asks for it whatever the style.
class AltKeyStyle : public QProxyStyle {
public:
    AltKeyStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// F10 does what a lone Alt does: the menu bar knows no other way in.
void PressAlone(QWidget* window)
{
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}
}  // namespace

QMenuBar* MakeMenuBar(QWidget* window)
{
    auto* menuBar = new QMenuBar(window);
    auto* style = new AltKeyStyle;
    style->setParent(menuBar);
    menuBar->setStyle(style);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(f10, &QShortcut::activated, menuBar, [window] { PressAlone(window); });
    return menuBar;
}

}  // namespace platform
