/*
 * Holds a progress bar and a cancel button, hidden at first, with an Escape shortcut on the
 * window. Begin takes the keyboard, ShowProgress reveals the controls, and End hides them and
 * releases Escape.
 */
#include "ProgressPage.h"

#include "Buttons.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace editor {

ProgressPage::ProgressPage(const QString& barName, QWidget* window) : QWidget(window)
{
    Bar = new QProgressBar(this);
    Bar->setAccessibleName(barName);
    Bar->hide();
    Cancel = MakeButton(QStringLiteral("Отмена"), this);
    Cancel->setToolTip(QStringLiteral("Отмена (Escape)"));
    Cancel->hide();
    // Parented to the window, not the page, so Escape works wherever the focus is in that window.
    EscapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    EscapeKey->setEnabled(false);

    auto* progress = new QHBoxLayout;
    progress->addWidget(Bar, 1);
    progress->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(progress);
    layout->addStretch();
}

void ProgressPage::Begin()
{
    setFocus();
    EscapeKey->setEnabled(true);
}

void ProgressPage::ShowProgress()
{
    Bar->show();
    Cancel->show();
    // Asks for the window's own focus widget, which is remembered even while the window is
    // inactive. A focus the user has moved elsewhere is left alone.
    if (window()->focusWidget() == this)
        Cancel->setFocus();
}

void ProgressPage::End()
{
    EscapeKey->setEnabled(false);
    Bar->hide();
    Cancel->hide();
}

}  // namespace editor
