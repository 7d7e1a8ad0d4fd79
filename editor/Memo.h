// The question box of the authoring windows: a multi-line text whose rows
// are joined by CR LF, as task files keep them.
//
// Enter starts a new row rather than pressing the window's Default button;
// Tab moves the focus on. Characters the Windows-1251 code page cannot hold
// are refused as they are typed or pasted.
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
};

}  // namespace editor
