// The line editor's rows: a text box that shows one row per line and draws
// only the rows and the part of each row in sight.
//
// The rows are Windows-1251 bytes (linerows::LineRows), decoded only as they
// are drawn, so a file of any size is shown as soon as it is read and a row
// of any length costs no more to draw than the width of the window. Bytes
// that would not show as a character of their own show as one (RowGlyphs):
// a CR LF pair as "↵", any other control byte as its picture, drawn as a
// small framed abbreviation. None of these can be typed, and text pasted
// with them turns back into the bytes they stand for.
//
// Keys are those of any text box: arrows, Home, End, Page Up/Down, with Ctrl
// by words and to either end, with Shift to select; Enter starts a new row;
// Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Ctrl+Y, Ctrl+A; Tab moves the focus on.
// Characters the code page cannot hold are left out of what is typed or
// pasted, and a note at the cursor names them.
//
// A screen reader reads the rows through Qt's text interface
// (RowViewAccessible, once UseRowViewAccessible has installed it), and edits
// them through the editable one unless the view is read-only. It is given
// the rows near the cursor only (ReaderWindow), so a file of millions of
// rows costs it no more than a short one, and hears each move and edit.
#pragma once

#include "LineRows.h"
#include "ReaderWindow.h"
#include "RowGlyphs.h"

#include <QAbstractScrollArea>
#include <QFont>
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
    // The other end of the selection.
    linerows::RowPosition Anchor() const { return anchor_; }
    // The row under the cursor, for a screen reader.
    QString CurrentRow() const { return Row(int(cursor_.row)); }
    // What a screen reader is given of the rows now.
    ReaderWindow Reader() const { return ReaderWindow::AroundRow(rows_, cutAfter_, cursor_.row); }

    // The cursor to `to` (with `select`, the selection from the anchor on;
    // with `keepGoalX`, Up and Down still aim where they did), and a screen
    // reader told.
    void MoveCursor(linerows::RowPosition to, bool select, bool keepGoalX = false);
    void Select(linerows::RowPosition anchor, linerows::RowPosition cursor);
    // Puts `text` (rows as pasted) in place of the text from `from` to `to`.
    void ReplaceText(linerows::RowPosition from, linerows::RowPosition to, const QString& text);
    void EnsureVisible(linerows::RowPosition at);
    // Where the character at `at` stands in the viewport (at a row's end, a
    // typical character's room).
    QRectF CharacterRect(linerows::RowPosition at) const;
    // The place nearest to `point` in the viewport.
    linerows::RowPosition PositionAt(QPoint point) const;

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
    void Replace(const ReaderChange& before, linerows::RowPosition from, linerows::RowPosition to,
                 std::vector<std::string> rows, bool typed = false);
    // The bytes of pasted text, row by row; what the code page cannot hold
    // is left out and named at the cursor.
    std::vector<std::string> StoredRows(const QString& text);
    void ShowNote(const QString& refused);
    void DeleteSelectionOrTextTo(linerows::RowPosition to);
    // MoveCursor with no screen reader told: for an edit or a new selection,
    // whose caller tells the reader of the whole change at once.
    void MoveCursorQuietly(linerows::RowPosition to, bool select, bool keepGoalX = false);

    std::size_t ShownEnd(std::string_view row) const { return CutEnd(row, cutAfter_); }
    qreal CharWidth(std::string_view row, std::size_t column) const;
    qreal Width(std::string_view row, std::size_t from, std::size_t to) const;
    std::size_t ColumnAt(std::string_view row, qreal x) const;

    void Measure();
    int VisibleRows() const;
    void UpdateScrollBars();
    void RestartBlink();
    void Changed(const ReaderChange& before);
    QRectF CursorRect(linerows::RowPosition at) const;

    // What a screen reader has before a change; the text too for an edit.
    ReaderChange ReaderBefore(bool textChanges) const;
    // Tells a screen reader what changed since `before`.
    void TellReader(const ReaderChange& before);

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

}  // namespace editor
