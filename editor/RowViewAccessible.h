// The line editor's row view as a screen reader reads it: an editable text
// of many lines (unless the view is read-only), its value the row under the
// cursor, its text the rows near the cursor (ReaderWindow).
#pragma once

#include "AccessibleTextBox.h"
#include "ReaderWindow.h"

namespace editor {

class TRowView;

class RowViewAccessible : public platform::AccessibleTextBox {
public:
    explicit RowViewAccessible(TRowView* view);

    QString text(QAccessible::Text text) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    // -1 for `endOffset` is the end of the text.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    bool OffersEdits() const override;
    bool Selected(int* start, int* end) const override;
    void Select(int start, int end) override;
    void Deselect() override;
    QString TextItemNear(int offset, QAccessible::TextBoundaryType type, platform::ItemSide side, int* start,
                         int* end) const override;

private:
    TRowView* View() const;
};

// Makes every TRowView a RowViewAccessible from now on.
void UseRowViewAccessible();

}  // namespace editor
