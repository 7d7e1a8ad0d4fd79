// A text box as screen readers see it: the parts of Qt's text interfaces
// every text box of the programs reads alike, written once over a few
// functions each box gives (the selection, and the item of text at an
// offset), as Qt's own widgets share theirs.
#pragma once

#include "AccessibleText.h"

#include <QAccessibleWidget>

namespace platform {

class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    AccessibleTextBox(QWidget* box, QAccessible::Role role) : QAccessibleWidget(box, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface: one selection at most, a new one in place
    // of the old; -2 for an offset is the cursor's.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    // One look for all the text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface, through replaceText.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;

protected:
    // Whether the box offers the editable text interface.
    virtual bool OffersEdits() const { return true; }
    // Where the selection starts and ends, when there is one.
    virtual bool Selected(int* start, int* end) const = 0;
    virtual void Select(int start, int end) = 0;
    virtual void Deselect() = 0;
    // The item of `type` on `side` of `offset`, and where it starts and
    // ends; none (-1, -1) out of the text.
    virtual QString TextItemNear(int offset, QAccessible::TextBoundaryType type, ItemSide side, int* start,
                                 int* end) const = 0;
};

}  // namespace platform
