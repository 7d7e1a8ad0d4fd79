// The part every password box shares: a typed character never reaches the
// box, which shows one "*" for it instead, and Backspace is read from the key
// state. Each window keeps its own rules (prompt, counter, first key, click)
// in its key press handler, built from the steps below.
//
// Screen readers learn the box's name and that it takes a password, nothing
// of what it holds: no text, not even how many "*" it shows.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace platform {

// Whether `box` is a password box: screen readers get its own interface.
bool IsMaskedEntryBox(const QObject* box);

// Lets no text into `box` but the masking's "*": whatever arrives by another
// road (pasting, dropping) is refused, so the box never shows a secret.
void AcceptOnlyMaskedText(QLineEdit* box);

class MaskedEntry : public QObject {
public:
    // Every character a key press delivers to `box` goes to `keyPress`,
    // run through the error box guard of the box's window, and not to the box.
    // Keys that deliver no character (Tab, arrows, Delete) work as usual;
    // characters the Windows-1251 code page cannot hold are refused, and a
    // note under the box says so without naming them.
    MaskedEntry(QLineEdit* box, std::function<void(QChar)> keyPress);

    // If Backspace is down at this moment, empties the box and `buffer` and
    // answers true.
    bool EraseOnBackspace(QString& buffer) const;
    // Adds the character to `buffer` and one "*" to the box.
    void Take(QChar key, QString& buffer) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    std::function<void(QChar)> keyPress_;
};

}  // namespace platform
