// What both programs do first, before any window exists.
#pragma once

#include <QString>

#include <initializer_list>

class QApplication;
class QWidget;

namespace platform {

// Names the program (the error box's title) and loads Qt's own Russian
// translation, so the standard dialogs and buttons speak the language of the
// rest of the interface whatever the user's locale. The program sets no
// display name: on X11 Qt would add it to every window title, and each
// window's caption is meant to be its whole title. Every control shows
// clearly when it has the focus (FocusFrameStyle). Screen readers read every
// one-line text box through AccessibleLineEdit.
void SetUpApplication(QApplication& application, const QString& name);

// Called before the application exists: without a display to open, and no
// platform named that needs none (offscreen, minimal, vnc, ...), says in one
// line on stderr that the program needs a graphical display and exits with
// status 1. Qt's own message for this case suggests reinstalling. On Windows,
// where every session has its desktop, it returns at once.
void RequireDisplay(int argc, char** argv);

// The end of a program, as its main window closes: hides the other windows
// (a null one, a window never made, is passed over), so none is left on
// screen, and leaves the event loop.
void EndProgram(std::initializer_list<QWidget*> otherWindows);

}  // namespace platform
