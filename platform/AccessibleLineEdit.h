// Every one-line text box as screen readers see it, the boxes inside Qt's own
// dialogs too. Qt 6.4's interface for QLineEdit never returns when asked for
// the word or sentence at the end of the text (what Orca asks as the caret
// moves by words to the end), so the programs give their own: what Qt's
// gives, with characters, words and sentences read by TextItemNear.
#pragma once

#include "AccessibleTextBox.h"

class QLineEdit;

namespace platform {

class AccessibleLineEdit : public AccessibleTextBox {
public:
    explicit AccessibleLineEdit(QLineEdit* box);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    bool Selected(int* start, int* end) const override;
    void Select(int start, int end) override;
    void Deselect() override;
    QString TextItemNear(int offset, QAccessible::TextBoundaryType type, ItemSide side, int* start,
                         int* end) const override;

private:
    QLineEdit* box() const;
    // What the box holds as a screen reader may read it: nothing unless
    // the box shows its text as it is.
    QString readable() const;
};

// Makes every QLineEdit (and every class derived from it) that is not a
// password box (MaskedEntry) an AccessibleLineEdit from now on.
void UseAccessibleLineEdits();

}  // namespace platform
