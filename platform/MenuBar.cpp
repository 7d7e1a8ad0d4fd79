/*
 * Builds a menu bar owned by its window and ties F10 to the first entry.
 */
#include "MenuBar.h"

#include <QMenuBar>
#include <QShortcut>

namespace platform {

QMenuBar* MakeMenuBar(QWidget* window)
{
    auto* menuBar = new QMenuBar(window);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(f10, &QShortcut::activated, menuBar, [menuBar] {
        // constFirst needs a non-empty list, and menus may be added later.
        if (!menuBar->actions().isEmpty())
            menuBar->setActiveAction(menuBar->actions().constFirst());
    });
    return menuBar;
}

}  // namespace platform
