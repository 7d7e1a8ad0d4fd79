// Whether the user has changed anything in a window's controls since it was
// last shown: what the window's WouldLoseWork reports.
//
// Only the user's own edits count: texts the window puts into its controls
// (a placeholder, a stored slot brought back) change nothing.
#pragma once

#include <QObject>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;

namespace platform {

class ChangeWatch : public QObject {
public:
    explicit ChangeWatch(QObject* parent) : QObject(parent) {}

    void Watch(QLineEdit* box);
    void Watch(QPlainTextEdit* memo);
    void Watch(QAbstractButton* button);

    // Called as the window starts afresh: nothing has been changed yet.
    void Reset() { changed_ = false; }
    bool Changed() const { return changed_; }
    // A change the user made by other means than the controls: texts taken
    // in as if typed.
    void Mark() { changed_ = true; }

private:

    bool changed_ = false;
};

}  // namespace platform
