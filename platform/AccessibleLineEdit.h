// Every one-line text box as screen readers see it, the boxes inside Qt's own
// dialogs too. Qt 6.4's interface for QLineEdit never returns when asked for
// the word or sentence at the end of the text (what Orca asks as the caret
// moves by words to the end), so the programs give their own: what Qt's
// gives, with characters, words and sentences read by TextItem.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace platform {

class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* box);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* box() const;
    // What the box holds as a screen reader may read it: nothing unless
    // the box shows its text as it is.
    QString readable() const;
    QString item(int offset, QAccessible::TextBoundaryType type, int which, int* start, int* end) const;
};

// Makes every QLineEdit (and every class derived from it) that is not a
// password box (MaskedEntry) an AccessibleLineEdit from now on.
void UseAccessibleLineEdits();

}  // namespace platform
