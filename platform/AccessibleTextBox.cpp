/*
 * Turns the calls of Qt's text interfaces into the few virtual functions each box supplies.
 * Selection calls pass only for index 0, the three offset readers differ only in the side they ask
 * for, and deleting and inserting are both replacements. Nothing is stored here, so each answer
 * comes from the box at the moment of the call.
 */
#include "AccessibleTextBox.h"

namespace platform {

void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType type)
{
    // The casts matter: with several base classes each interface lies at its own address in the
    // object, and the caller takes the void pointer as exactly the interface it asked for.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && OffersEdits())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleTextBox::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    int start = 0;
    int end = 0;
    // Clears whatever Selected may have written before it returned false, so no selection reads as
    // 0, 0.
    if (selectionIndex != 0 || !Selected(&start, &end))
        start = end = 0;
    *startOffset = start;
    *endOffset = end;
}

int AccessibleTextBox::selectionCount() const
{
    int start = 0;
    int end = 0;
    return Selected(&start, &end) ? 1 : 0;
}

void AccessibleTextBox::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleTextBox::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Deselect();
}

void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        Select(startOffset, endOffset);
}

QString AccessibleTextBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    // Inside the class this name means the box's virtual function, not the free TextItemNear. The
    // cursor is looked up only for -2; other offsets go on unchanged.
    return TextItemNear(offset == -2 ? cursorPosition() : offset, boundaryType, ItemSide::Before, startOffset,
                        endOffset);
}

QString AccessibleTextBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const
{
    return TextItemNear(offset == -2 ? cursorPosition() : offset, boundaryType, ItemSide::At, startOffset,
                        endOffset);
}

QString AccessibleTextBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    return TextItemNear(offset == -2 ? cursorPosition() : offset, boundaryType, ItemSide::After, startOffset,
                        endOffset);
}

QString AccessibleTextBox::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

void AccessibleTextBox::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

// An insertion at 3 replaces the empty range 3 to 3.
void AccessibleTextBox::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

}  // namespace platform
