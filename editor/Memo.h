// The question box of the authoring windows: a multi-line text whose rows
// are joined by CR LF, as task files keep them.
//
// Enter starts a new row rather than pressing the window's Default button;
// Tab moves the focus on. Characters the Windows-1251 code page cannot hold
// are left out as they are typed or pasted, the rest kept, and a note under
// the line says which were left out.
#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace editor {

class TMemo : public QPlainTextEdit {
public:
    TMemo(const QString& accessibleName, QWidget* parent);

    // Runs for every character a key press delivers, before the memo takes it.
    std::function<void(QChar)> OnKeyPress;

    QString Text() const;
    void SetText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void KeyPress(const QString& characters);
    // What of `text` the memo may take; a note names the rest.
    QString Encodable(const QString& text);
};

}  // namespace editor
