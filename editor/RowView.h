// The line editor's rows: a text box that shows one row per line and draws
// only the rows and the part of each row in sight.
//
// The rows are Windows-1251 bytes (linerows::LineRows), decoded only as they
// are drawn, so a file of any size is shown as soon as it is read and a row
// of any length costs no more to draw than the width of the window.
//
// Bytes that would not show as a character of their own show as one: a CR LF
// pair as "↵", any other control byte as its picture ("␍" for a lone CR,
// "␊" for a lone LF, "␉" for a tab, ...). The pictures are the row's text
// (what Row gives, what is copied); on screen each is drawn as a small framed
// abbreviation ("CR", "LF", "TAB", ...), since few fonts have the pictures.
// None of these can be typed, and text pasted with them turns back into the
// bytes they stand for, so rows copied from the box paste back as they were.
//
// Keys are those of any text box: arrows, Home, End, Page Up/Down, with Ctrl
// by words and to either end, with Shift to select; Enter starts a new row;
// Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Ctrl+Y, Ctrl+A; Tab moves the focus on.
// Characters the code page cannot hold are left out of what is typed or
// pasted, and a note at the cursor names them.
//
// A screen reader reads the rows through Qt's text interface, and edits them
// through the editable one unless the view is read-only. It is given the
// rows near the cursor only (ReaderBlockRows), so a file of millions of rows
// costs it no more than a short one.
#pragma once

#include "LineRows.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QFont>
#include <QTimer>
#include <array>
#include <functional>

namespace editor {

// What a screen reader is given of the rows: whole blocks of this many rows,
// from the block before the cursor's to the block after it (so at most 1,500
// rows), joined by line breaks, offsets counted from the first of them. When
// those rows hold more than ReaderBytes bytes, the same with blocks of 50
// rows, then of 5, then the cursor's row alone. So whatever the number of
// rows, and of their characters, what a reader asks costs no more than a
// megabyte of text. The text changes as a whole (and the reader is told)
// only when the cursor moves into another block.
constexpr std::size_t ReaderBlockRows = 500;
constexpr std::size_t ReaderBytes = 1024 * 1024;

// Tests see the view's accessibility events here: Qt drops every event on a
// platform without accessibility, the offscreen one included. An empty
// function sends them to Qt again.
using AccessibleEventHook = std::function<void(QAccessibleEvent& event)>;
void SetAccessibleEventHook(AccessibleEventHook hook);

class RowViewAccessible;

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
    friend class RowViewAccessible;

    // Rows [first, last) as a screen reader is given them.
    struct ReaderRows {
        std::size_t first = 0;
        std::size_t last = 0;
        friend bool operator==(const ReaderRows&, const ReaderRows&) = default;
    };
    // What a screen reader had before a change, to tell it what changed.
    struct ReaderState {
        bool active = false;
        ReaderRows rows;
        int cursor = 0;
        int anchor = 0;
        bool textChanges = false;  // an edit: `text` is the text before it
        QString text;
    };

    bool Navigate(QKeyEvent* event);
    bool EditByKey(QKeyEvent* event);
    void TypeText(const QString& text);
    void ReplaceSelection(std::vector<std::string> rows, bool typed = false);
    void Replace(const ReaderState& before, linerows::RowPosition from, linerows::RowPosition to,
                 std::vector<std::string> rows, bool typed = false);
    // Puts `text` (rows as pasted) in place of the text from `from` to `to`.
    void ReplaceText(linerows::RowPosition from, linerows::RowPosition to, const QString& text);
    // The bytes of pasted text, row by row; what the code page cannot hold
    // is left out and named at the cursor.
    std::vector<std::string> StoredRows(const QString& text);
    void ShowNote(const QString& refused);
    void DeleteOr(linerows::RowPosition to);
    void MoveTo(linerows::RowPosition to, bool select, bool keepGoalX = false);
    void Place(linerows::RowPosition to, bool select, bool keepGoalX = false);
    void Select(linerows::RowPosition anchor, linerows::RowPosition cursor);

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
    void EnsureVisible(linerows::RowPosition at);
    void RestartBlink();
    void Changed(const ReaderState& before);
    QRectF CursorRect(linerows::RowPosition at) const;

    // The rows a screen reader is given, their text and offsets in it.
    ReaderRows RowsForReader() const;
    std::size_t ShownRowLength(std::size_t row) const;
    int ReaderLength(const ReaderRows& rows) const;
    int ReaderOffset(const ReaderRows& rows, linerows::RowPosition at) const;
    linerows::RowPosition ReaderPosition(const ReaderRows& rows, int offset) const;
    QString ReaderText(const ReaderRows& rows, int from, int to) const;
    // What to compare after a change; the text too for an edit.
    ReaderState ReaderBefore(bool textChanges) const;
    // Tells a screen reader what changed since `before`: the text, the
    // cursor, the selection.
    void TellReader(const ReaderState& before);

    linerows::LineRows rows_;
    linerows::RowPosition cursor_;
    linerows::RowPosition anchor_;  // the other end of the selection
    qreal goalX_ = -1;              // where Up and Down aim, once set
    std::size_t cutAfter_ = 0;
    bool readOnly_ = false;

    std::array<qreal, 256> width_;
    QFont markFont_;  // of the marks drawn for control bytes
    qreal crLfWidth_ = 0;
    qreal charWidth_ = 1;  // of a typical character, for the scroll range
    int rowHeight_ = 1;
    int ascent_ = 0;

    QTimer blink_;
    bool cursorShown_ = true;
};

// How a row's bytes show, and back: the mark "↵" for CR LF and the pictures
// of control bytes, every other byte its Windows-1251 character. StoredRow
// raises EConvertError on a character the code page cannot hold.
QString ShownRow(std::string_view bytes);
// How many characters a row's bytes show as: CR LF is one.
std::size_t ShownLength(std::string_view bytes);
std::string StoredRow(QStringView shown);

}  // namespace editor
