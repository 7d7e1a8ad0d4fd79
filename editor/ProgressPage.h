// The page that takes the place of what a window is reading while a long
// reading goes on in steps (LoadPacing): a progress bar and "Отмена", shown
// once the reading has gone on for a while. While the page is up, Escape is
// "Отмена" and the keyboard waits on the page, never on a button where Enter
// or Space would act unseen.
#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;
class QShortcut;

namespace editor {

class ProgressPage : public QWidget {
public:
    // `barName` is the bar's accessible name; `window` the window whose
    // Escape the page takes.
    ProgressPage(const QString& barName, QWidget* window);

    QProgressBar* Bar;    // hidden until ShowProgress
    QPushButton* Cancel;  // "Отмена", hidden until ShowProgress
    QShortcut* EscapeKey;  // Escape while the page is up

    // The reading has begun and the page is in sight: it takes the keyboard
    // and Escape.
    void Begin();
    // The bar and "Отмена" show; the keyboard, if it waits on the page,
    // goes to "Отмена".
    void ShowProgress();
    // The reading is over: the bar and "Отмена" go, Escape is the window's.
    void End();
};

}  // namespace editor
