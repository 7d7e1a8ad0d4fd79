// The line editor's rows: a text box that shows one row per line and draws
// only the rows and the part of each row in sight.
//
// The rows are Windows-1251 bytes (linerows::LineRows), decoded only as they
// are drawn, so a file of any size is shown as soon as it is read and a row
// of any length costs no more to draw than the width of the window.
//
// Bytes that would not show as a character of their own show as one: a CR LF
// pair as "↵", any other control byte as its picture ("␍" for a lone CR,
// "␊" for a lone LF, "␉" for a tab, ...). None of these can be typed, and
// text pasted with them turns back into the bytes they stand for, so rows
// copied from the box paste back as they were.
//
// Keys are those of any text box: arrows, Home, End, Page Up/Down, with Ctrl
// by words and to either end, with Shift to select; Enter starts a new row;
// Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Ctrl+Y, Ctrl+A; Tab moves the focus on.
// Characters the code page cannot hold are refused as they are typed or
// pasted.
#pragma once

#include "LineRows.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <array>

namespace editor {

class TRowView : public QAbstractScrollArea {
public:
    TRowView(const QString& accessibleName, QWidget* parent);

    // The rows become `head`, the lines of `text` ending where `ends` says,
    // and `emptyRows` empty ones; the cursor goes to the start, and there is
    // nothing to undo.
    void SetRows(std::vector<std::string> head, std::string text, std::vector<std::size_t> ends,
                 std::size_t emptyRows);
    const linerows::LineRows& Rows() const { return rows_; }
    int RowCount() const { return int(rows_.Count()); }
    // A row as it shows: its characters, with the marks above, cut after
    // CutAfter characters with "…" when it is longer.
    QString Row(int row) const;

    // Rows longer than this many characters show cut; 0 shows them whole.
    void SetCutAfter(int characters);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    bool IsModified() const { return rows_.IsModified(); }
    bool CanUndo() const { return rows_.CanUndo(); }
    bool HasSelection() const { return anchor_ != cursor_; }
    QString SelectedText() const;
    linerows::RowPosition Cursor() const { return cursor_; }
    // The row under the cursor, for a screen reader.
    QString CurrentRow() const { return Row(int(cursor_.row)); }

    void Undo();
    void Redo();
    void Cut();
    void Copy() const;
    void Paste();
    void SelectAll();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool Navigate(QKeyEvent* event);
    bool EditByKey(QKeyEvent* event);
    void TypeText(const QString& text);
    void ReplaceSelection(std::vector<std::string> rows, bool typed = false);
    void DeleteOr(linerows::RowPosition to);
    void MoveTo(linerows::RowPosition to, bool select, bool keepGoalX = false);

    std::size_t ShownEnd(std::string_view row) const;
    std::size_t NextColumn(std::string_view row, std::size_t column) const;
    std::size_t PreviousColumn(std::string_view row, std::size_t column) const;
    std::size_t WordEnd(std::string_view row, std::size_t column) const;
    std::size_t WordStart(std::string_view row, std::size_t column) const;
    qreal CharWidth(std::string_view row, std::size_t column) const;
    qreal Width(std::string_view row, std::size_t from, std::size_t to) const;
    std::size_t ColumnAt(std::string_view row, qreal x) const;
    linerows::RowPosition PositionAt(QPoint point) const;

    void Measure();
    int VisibleRows() const;
    void UpdateScrollBars();
    void EnsureCursorVisible();
    void RestartBlink();
    void Changed();

    linerows::LineRows rows_;
    linerows::RowPosition cursor_;
    linerows::RowPosition anchor_;  // the other end of the selection
    qreal goalX_ = -1;              // where Up and Down aim, once set
    std::size_t cutAfter_ = 0;
    bool readOnly_ = false;

    std::array<qreal, 256> width_;
    qreal crLfWidth_ = 0;
    qreal charWidth_ = 1;  // of a typical character, for the scroll range
    int rowHeight_ = 1;
    int ascent_ = 0;

    QTimer blink_;
    bool cursorShown_ = true;
};

// How a row's bytes show, and back: the marks above for CR LF and control
// bytes, every other byte its Windows-1251 character. StoredRow raises
// EConvertError on a character the code page cannot hold.
QString ShownRow(std::string_view bytes);
// How many characters a row's bytes show as: CR LF is one.
std::size_t ShownLength(std::string_view bytes);
std::string StoredRow(QStringView shown);

}  // namespace editor
