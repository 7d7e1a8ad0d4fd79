// A window's look at every key typed in it before its controls take it.
#pragma once

#include <QChar>
#include <QObject>
#include <functional>

class QEvent;
class QWidget;

namespace editor {

// Runs `keyPress` for every character a key press delivers to `window` or to
// any control in it, ahead of the control that has the focus. A key that a
// control does not take travels on to its parents; it counts once.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* window, std::function<void(QChar)> keyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(QChar)> keyPress_;
    const QEvent* current_ = nullptr;
};

}  // namespace editor
