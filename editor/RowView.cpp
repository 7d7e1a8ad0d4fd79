/*
 * Shows and edits text kept as rows of Windows-1251 bytes. A key press goes to Navigate, then to
 * EditByKey; edits end in Replace, Undo or Redo, which change rows_, take the cursor it returns
 * and pass through Changed. The selection lies between anchor_ and cursor_, in either order.
 * Columns are byte offsets, which painting, clicks and scrolling turn into pixels through the same
 * CharWidth. A change of text or cursor takes a ReaderBefore snapshot first and hands it to
 * TellReader last, so the screen reader gets the old state and the new.
 */
#include "RowView.h"

#include "Conversions.h"
#include "Encoding.h"
#include "KeyState.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace editor {

using linerows::RowPosition;

namespace {

constexpr qreal Margin = 4;
constexpr qreal MarkGap = 1;      // between a mark's frame and its neighbours
constexpr qreal MarkPadding = 2;  // between a mark's frame and its text

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Whether a key types its text: Escape and Ctrl with a letter carry a control
// code or the letter as their text, and type nothing (Ctrl+Alt is AltGr on
// some layouts, and types).
bool TypesText(const QKeyEvent* key)
{
    // isPrint is false for format characters such as the soft hyphen, so their category lets them
    // through; a control code, as Tab carries, fails both tests.
    const Qt::KeyboardModifiers ctrlAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return platform::DeliversCharacter(key) && ctrlAlt != Qt::ControlModifier
        && std::ranges::all_of(key->text(), [](QChar c) { return c.isPrint() || c.category() == QChar::Other_Format; });
}

// Ctrl+Y redoes wherever Ctrl+Shift+Z does: some desktops bind only the one.
bool IsRedo(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Redo) || key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// Rows of pasted text: any kind of line end separates them.
QStringList PastedRows(QString text)
{
    // CR LF is turned first, or its two halves would separate rows twice. "a\r\nb" gives two rows,
    // "a\n" gives "a" and an empty row, and an empty text gives one empty row.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

}  // namespace

TRowView::TRowView(const QString& accessibleName, QWidget* parent) : QAbstractScrollArea(parent)
{
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    QFont fixed(QStringLiteral("monospace"), 11);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setKerning(false);  // each character as wide as measured alone
    setFont(fixed);
    Measure();
    // There has to be a row from the start: the cursor stands in one, and PositionAt and Navigate
    // take rows_.Count() - 1 as the last.
    rows_.Reset({}, {}, {}, 1);
    // cursorFlashTime covers a whole cycle of on and off, so the cursor toggles after half of it:
    // 1000 ms gives 500.
    const int flash = QApplication::cursorFlashTime();
    blink_.setInterval(flash > 0 ? flash / 2 : 500);
    connect(&blink_, &QTimer::timeout, this, [this] {
        cursorShown_ = !cursorShown_;
        viewport()->update();
    });
}

// A mark takes the width of its abbreviation in a smaller font, framed.
void TRowView::Measure()
{
    const QFontMetricsF metrics(font());
    markFont_ = font();
    markFont_.setPointSizeF(std::max<qreal>(6, font().pointSizeF() * 0.8));
    const QFontMetricsF markMetrics(markFont_);
    // Measured once per font and looked up by CharWidth afterwards. An abbreviation 20 pixels wide
    // takes 20 + 2 * (2 + 1) + 2 = 28, which leaves room for the padding, the gaps and the frame.
    for (int byte = 0; byte < 256; ++byte) {
        const QString& mark = MarkText(static_cast<unsigned char>(byte));
        width_[byte] = mark.isEmpty() ? metrics.horizontalAdvance(QString(ShownByte(static_cast<unsigned char>(byte))))
                                      : markMetrics.horizontalAdvance(mark) + 2 * (MarkPadding + MarkGap) + 2;
    }
    crLfWidth_ = metrics.horizontalAdvance(QString(QChar(CrLfMark)));
    // Never below 1, like the row height, by which PositionAt and VisibleRows divide.
    charWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('M')));
    rowHeight_ = std::max(1, int(std::ceil(metrics.lineSpacing())));
    ascent_ = int(std::ceil(metrics.ascent()));
    UpdateScrollBars();
}

void TRowView::SetRows(std::vector<std::string> head, std::string text, std::vector<std::size_t> ends,
                       std::size_t emptyRows)
{
    // Taken before Reset replaces the rows. The cursor, the goal of vertical moves and both scroll
    // positions belong to the old text and start over.
    const ReaderChange before = ReaderBefore(true);
    rows_.Reset(std::move(head), std::move(text), std::move(ends), std::max<std::size_t>(emptyRows, 1));
    cursor_ = anchor_ = {};
    goalX_ = -1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
    TellReader(before);
}

void TRowView::SetCutAfter(int characters)
{
    // A shorter cut can leave the cursor or the anchor in text that no longer shows, so both are
    // drawn back to the shown end. What can be read changes, so this is told as a change of text
    // although rows_ stays the same. A negative count means no cut.
    const ReaderChange before = ReaderBefore(true);
    cutAfter_ = std::size_t(std::max(characters, 0));
    cursor_.column = std::min(cursor_.column, ShownEnd(rows_.Row(cursor_.row)));
    anchor_.column = std::min(anchor_.column, ShownEnd(rows_.Row(anchor_.row)));
    UpdateScrollBars();
    viewport()->update();
    TellReader(before);
}

void TRowView::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    viewport()->update();
}

QString TRowView::Row(int row) const
{
    if (row < 0)
        return {};
    return CutRow(rows_.Row(std::size_t(row)), cutAfter_);
}

QString TRowView::SelectedText() const
{
    // Control bytes are copied as their marks, so the only line breaks in the text are those
    // between rows, and Paste splits it into the same rows again.
    QStringList shown;
    for (const std::string& row : rows_.Text(anchor_, cursor_))
        shown << ShownRow(row);
    return shown.join(QLatin1Char('\n'));
}

// --------------------------------------------------------------- columns --

qreal TRowView::CharWidth(std::string_view row, std::size_t column) const
{
    return IsCrLf(row, column) ? crLfWidth_ : width_[ByteAt(row, column)];
}

qreal TRowView::Width(std::string_view row, std::size_t from, std::size_t to) const
{
    qreal width = 0;
    // Goes by whole characters, so `from` and `to` must not lie between the halves of a CR LF
    // pair.
    for (std::size_t column = from; column < to; column = NextColumn(row, column))
        width += CharWidth(row, column);
    return width;
}

// The column nearest to `x` pixels from the row's start.
std::size_t TRowView::ColumnAt(std::string_view row, qreal x) const
{
    const std::size_t end = ShownEnd(row);
    qreal left = 0;
    std::size_t column = 0;
    while (column < end) {
        const qreal width = CharWidth(row, column);
        // The middle of a character decides: with characters 10 wide, x = 14 gives column 1 and x
        // = 16 gives column 2. A negative x gives column 0, an x beyond the text its shown end.
        if (x < left + width / 2)
            break;
        left += width;
        column = NextColumn(row, column);
    }
    return column;
}

// floor matters above the view: with rows 18 high, y = -5 gives row -1, the one before the first
// in view, where integer division would give 0. The row is then held to those that exist, and the
// column is looked up in it.
RowPosition TRowView::PositionAt(QPoint point) const
{
    // Above or below the view means the row just out of sight, so dragging
    // there scrolls on.
    const qint64 row = verticalScrollBar()->value() + qint64(std::floor(qreal(point.y()) / rowHeight_));
    const std::size_t clamped = std::size_t(std::clamp<qint64>(row, 0, qint64(rows_.Count()) - 1));
    const qreal x = point.x() - Margin + horizontalScrollBar()->value();
    return {clamped, ColumnAt(rows_.Row(clamped), x)};
}

// --------------------------------------------------------------- drawing --

int TRowView::VisibleRows() const { return std::max(1, viewport()->height() / rowHeight_); }

void TRowView::UpdateScrollBars()
{
    const int rows = int(std::min<std::size_t>(rows_.Count(), std::size_t(INT_MAX)));
    verticalScrollBar()->setRange(0, std::max(0, rows - VisibleRows()));
    verticalScrollBar()->setPageStep(VisibleRows());
    // A cut row shows at most cutAfter_ characters and the "…". A longest row of 80 at 9 pixels
    // each gives 720 + 8 + 9 = 737, so a viewport of 500 scrolls by up to 237. This is an estimate
    // by typical width, which EnsureVisible widens where needed.
    const std::size_t longest = cutAfter_ ? std::min(rows_.LongestRow(), cutAfter_ + 1) : rows_.LongestRow();
    const qreal width = qreal(longest) * charWidth_ + 2 * Margin + charWidth_;
    const qreal range = std::min(width - viewport()->width(), qreal(INT_MAX));
    horizontalScrollBar()->setRange(0, std::max(0, int(range)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(int(std::ceil(charWidth_)) * 2);
}

// Each row's characters in sight are drawn as runs of text between the
// marks of control bytes, every run and mark where the widths measured for
// its characters put it, so the cursor and clicks meet what is drawn.
void TRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int first = verticalScrollBar()->value();
    const qreal left = Margin - horizontalScrollBar()->value();
    const qreal right = viewport()->width();
    const RowPosition start = std::min(anchor_, cursor_);
    const RowPosition stop = std::max(anchor_, cursor_);
    const QPalette& colours = palette();
    const QFontMetricsF markMetrics(markFont_);
    const qreal markHeight = std::min<qreal>(rowHeight_ - 2, markMetrics.height() + 2);
    struct Piece {
        qreal x;
        QString text;  // a run of characters, or a mark's abbreviation
        qreal markWidth;  // 0 for a run
    };
    std::vector<Piece> pieces;
    // One row more than fits whole, for the one the bottom edge cuts off.
    for (int i = 0; i <= VisibleRows(); ++i) {
        const std::size_t row = std::size_t(first + i);
        if (row >= rows_.Count())
            break;
        const std::string_view bytes = rows_.Row(row);
        const std::size_t end = ShownEnd(bytes);
        const qreal top = i * rowHeight_;

        // The characters in sight, from the first that reaches into view.
        qreal x = left;
        std::size_t column = 0;
        // Characters wholly left of the view only move x on; the next loop stops at the right
        // edge, so a long row lays out no more text than is seen.
        for (; column < end && x + CharWidth(bytes, column) < 0; column = NextColumn(bytes, column))
            x += CharWidth(bytes, column);
        pieces.clear();
        for (; column < end && x < right; column = NextColumn(bytes, column)) {
            // A CR LF pair counts as ordinary text and joins a run as "↵". A mark ends the run
            // before it: "ab\tcd" gives the pieces "ab", a framed TAB and "cd".
            const QString& mark = IsCrLf(bytes, column) ? QString() : MarkText(ByteAt(bytes, column));
            if (!mark.isEmpty())
                pieces.push_back({x, mark, CharWidth(bytes, column)});
            else if (pieces.empty() || pieces.back().markWidth > 0)
                pieces.push_back({x, QString(ShownAt(bytes, column)), 0});
            else
                pieces.back().text += ShownAt(bytes, column);
            x += CharWidth(bytes, column);
        }
        // Only when the loop came to the cut within view; otherwise the "…" is out of sight as
        // well.
        if (column == end && end < bytes.size())
            pieces.push_back({x, QStringLiteral("…"), 0});
        // A selected row is drawn twice from the same pieces: whole in the text colour, then over
        // the highlight in the highlighted colour, clipped so that a run selected in part changes
        // colour exactly at the selection's edge.
        const auto draw = [&](const QColor& colour) {
            painter.setPen(colour);
            for (const Piece& piece : pieces) {
                if (piece.markWidth == 0) {
                    painter.setFont(font());
                    painter.drawText(QPointF(piece.x, top + ascent_), piece.text);
                    continue;
                }
                const QRectF frame(piece.x + MarkGap, top + (rowHeight_ - markHeight) / 2,
                                   piece.markWidth - 2 * MarkGap, markHeight);
                painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
                painter.setFont(markFont_);
                painter.drawText(frame, Qt::AlignCenter, piece.text);
            }
        };
        draw(colours.color(QPalette::Text));

        if (start != stop && row >= start.row && row <= stop.row) {
            const qreal from = left + (row == start.row ? Width(bytes, 0, start.column) : 0);
            qreal to = left + Width(bytes, 0, row == stop.row ? stop.column : end);
            if (row != stop.row)
                to += charWidth_ / 2;  // the row's end is selected too
            const QRectF selected(from, top, to - from, rowHeight_);
            painter.fillRect(selected, colours.brush(QPalette::Highlight));
            painter.save();
            painter.setClipRect(selected);
            draw(colours.color(QPalette::HighlightedText));
            painter.restore();
        }
        if (row == cursor_.row && hasFocus() && cursorShown_) {
            const qreal at = left + Width(bytes, 0, cursor_.column);
            painter.fillRect(QRectF(at, top, 1, rowHeight_), colours.color(QPalette::Text));
        }
    }
}

void TRowView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TRowView::scrollContentsBy(int, int) { viewport()->update(); }

void TRowView::EnsureVisible(RowPosition at)
{
    QScrollBar* vertical = verticalScrollBar();
    const int row = int(at.row);
    // Scrolls no further than needed: a row above becomes the first in view, a row below the last.
    // With 20 rows visible, row 50 makes row 31 the first.
    if (row < vertical->value())
        vertical->setValue(row);
    else if (row >= vertical->value() + VisibleRows())
        vertical->setValue(row - VisibleRows() + 1);
    QScrollBar* horizontal = horizontalScrollBar();
    const qreal x = Width(rows_.Row(at.row), 0, at.column);
    const qreal room = viewport()->width() - 2 * Margin;
    // The scroll range counts typical characters; a row of wider ones
    // (marks of control bytes) may reach further.
    if (x + charWidth_ > horizontal->maximum() + room)
        horizontal->setMaximum(int(std::min<qreal>(x + charWidth_ - room, INT_MAX)));
    // A jump sideways keeps text in view around the cursor. With room for 600 pixels, x = 1000
    // scrolls back to 800 or forward to 600, which puts the cursor a third or two thirds of the
    // way across. The maximum is raised before this, because setValue would stop at the old one.
    if (x < horizontal->value())
        horizontal->setValue(int(std::max<qreal>(0, x - room / 3)));
    else if (x > horizontal->value() + room)
        horizontal->setValue(int(std::min<qreal>(x - 2 * room / 3, INT_MAX)));
}

void TRowView::RestartBlink()
{
    // Starting the timer afresh gives the cursor a full interval in view after each move, so it
    // does not blink out while keys are pressed.
    cursorShown_ = true;
    if (hasFocus())
        blink_.start();
    viewport()->update();
}

void TRowView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
}

void TRowView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

// --------------------------------------------------------------- editing --

void TRowView::MoveCursor(RowPosition to, bool select, bool keepGoalX)
{
    // Callers that already hold a snapshot use MoveCursorQuietly instead, or the reader would be
    // told of one change twice.
    const ReaderChange before = ReaderBefore(false);
    MoveCursorQuietly(to, select, keepGoalX);
    TellReader(before);
}

void TRowView::MoveCursorQuietly(RowPosition to, bool select, bool keepGoalX)
{
    // Clamped first, since the next line reads the row the cursor is in. Without `select` the
    // anchor joins the cursor, which ends the selection; without `keepGoalX` the goal returns to
    // -1, meaning none is set.
    cursor_ = rows_.Clamped(to);
    cursor_.column = std::min(cursor_.column, ShownEnd(rows_.Row(cursor_.row)));
    if (!select)
        anchor_ = cursor_;
    if (!keepGoalX)
        goalX_ = -1;
    EnsureVisible(cursor_);
    RestartBlink();
}

void TRowView::Select(RowPosition anchor, RowPosition cursor)
{
    // The anchor is placed first and kept by passing true for `select`, so the reader hears once,
    // of the finished selection.
    const ReaderChange before = ReaderBefore(false);
    anchor_ = rows_.Clamped(anchor);
    anchor_.column = std::min(anchor_.column, ShownEnd(rows_.Row(anchor_.row)));
    MoveCursorQuietly(cursor, true);
    TellReader(before);
}

void TRowView::Changed(const ReaderChange& before)
{
    // The ranges come first, because MoveCursorQuietly scrolls to the cursor and the vertical bar
    // cannot go beyond its range. No selection survives an edit.
    UpdateScrollBars();
    MoveCursorQuietly(cursor_, false);
    TellReader(before);
}

void TRowView::ReplaceSelection(std::vector<std::string> rows, bool typed)
{
    Replace(ReaderBefore(true), anchor_, cursor_, std::move(rows), typed);
}

// Puts `rows` in place of the text from `from` to `to`; a screen reader
// hears the change from `before`.
void TRowView::Replace(const ReaderChange& before, RowPosition from, RowPosition to, std::vector<std::string> rows,
                       bool typed)
{
    // One empty row put into an empty range changes nothing, so Backspace at the very start of the
    // text touches neither rows_ nor the reader. The entries of `rows` are parted by row breaks:
    // one empty entry only deletes, two empty ones start a new row.
    if (readOnly_ || (from == to && rows.size() == 1 && rows.front().empty()))
        return;
    cursor_ = rows_.Replace(from, to, std::move(rows), typed);
    Changed(before);
}

void TRowView::ReplaceText(RowPosition from, RowPosition to, const QString& text)
{
    if (readOnly_)
        return;
    const ReaderChange before = ReaderBefore(true);
    std::vector<std::string> rows = StoredRows(text);
    // Text made up only of characters the code page lacks would arrive as one empty row and wipe
    // the range, so it is given up. A text that was empty from the start goes on and deletes the
    // range.
    if (rows.size() == 1 && rows.front().empty() && !text.isEmpty())
        return;  // nothing of it could be kept
    Replace(before, rows_.Clamped(from), rows_.Clamped(to), std::move(rows));
}

// Deletes the selection, or else the text between the cursor and `to`.
void TRowView::DeleteSelectionOrTextTo(RowPosition to)
{
    // `to` may lie on either side of the cursor; when it is the cursor itself, Replace drops the
    // edit.
    Replace(ReaderBefore(true), HasSelection() ? anchor_ : to, cursor_, {std::string()});
}

// What the code page cannot hold is left out, and named at the cursor.
void TRowView::TypeText(const QString& text)
{
    if (text.isEmpty() || readOnly_)
        return;
    // Of "a漢" the "a" is typed and "漢" named in the note, which is placed before the text goes in
    // and the cursor moves.
    const platform::EncodableParts split = platform::SplitEncodable(text);
    if (!split.refused.isEmpty())
        ShowNote(split.refused);
    if (!split.kept.isEmpty())
        ReplaceSelection({platform::ToCp1251(split.kept)}, true);
}

std::vector<std::string> TRowView::StoredRows(const QString& text)
{
    std::vector<std::string> rows;
    QString refused;
    // The text is split before the marks are turned back, so "↵" becomes CR LF bytes inside its
    // row and not a row break: "a↵b\nc" gives "a\r\nb" and "c". PlainText has to run before
    // SplitEncodable, as the code page has no pictures of control codes.
    for (const QString& row : PastedRows(text)) {
        const platform::EncodableParts split = platform::SplitEncodable(PlainText(row));
        refused += split.refused;
        rows.push_back(platform::ToCp1251(split.kept));
    }
    if (!refused.isEmpty())
        ShowNote(refused);
    return rows;
}

// A tooltip at the cursor, as a text box near the cursor would say it; it
// goes with the next key or click.
void TRowView::ShowNote(const QString& refused)
{
    const QRectF cursor = CursorRect(cursor_);
    const QPoint below = viewport()->mapToGlobal(QPoint(int(cursor.left()), int(cursor.bottom()) + 2));
    QToolTip::showText(below, platform::UnencodableNote(refused), this);
}

void TRowView::Undo()
{
    if (readOnly_ || !rows_.CanUndo())
        return;
    const ReaderChange before = ReaderBefore(true);
    cursor_ = rows_.Undo();
    Changed(before);
}

void TRowView::Redo()
{
    if (readOnly_ || !rows_.CanRedo())
        return;
    const ReaderChange before = ReaderBefore(true);
    cursor_ = rows_.Redo();
    Changed(before);
}

void TRowView::Copy() const
{
    if (HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

void TRowView::Cut()
{
    if (readOnly_ || !HasSelection())
        return;
    // Copied first, because the replacement ends the selection.
    Copy();
    ReplaceSelection({std::string()});
}

// What the code page cannot hold is left out, the rest pasted.
void TRowView::Paste()
{
    if (readOnly_)
        return;
    const QString text = QApplication::clipboard()->text();
    std::vector<std::string> rows = StoredRows(text);
    // As in ReplaceText: the selection stays when none of the pasted characters can be stored.
    if (rows.size() == 1 && rows.front().empty() && !text.isEmpty())
        return;  // nothing of it could be kept
    ReplaceSelection(std::move(rows));
}

void TRowView::SelectAll() { Select({}, rows_.End()); }

// --------------------------------------------------------------- keyboard --

bool TRowView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys a text box answers come here ahead of the window's buttons
        // and shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool edits = IsEnter(key) || TypesText(key) || key->key() == Qt::Key_Backspace
                        || key->key() == Qt::Key_Delete;
        // Once the override is accepted, Qt sends the key on as an ordinary key press, which
        // reaches keyPressEvent; otherwise a window action bound to the same keys would take it.
        const bool standard = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)
                           || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo)
                           || IsRedo(key) || key->matches(QKeySequence::SelectAll);
        if (edits || standard) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::FontChange) {
        // The widths and the row height were measured in the old font, and clicks and the cursor
        // would miss the text drawn in the new one.
        Measure();
    }
    return QAbstractScrollArea::event(event);
}

// The moves by key: each with and without Shift.
bool TRowView::Navigate(QKeyEvent* event)
{
    const std::string_view row = rows_.Row(cursor_.row);
    const std::size_t end = ShownEnd(row);
    const std::size_t lastRow = rows_.Count() - 1;
    // The first vertical move notes the cursor's x and those after it reuse it: from x = 200
    // through a row only 50 wide, the next long row is entered near 200 again. At the first or
    // last row the row stays and only the column may change.
    const auto lineAway = [&](qint64 rows) {
        if (goalX_ < 0)
            goalX_ = Width(row, 0, cursor_.column);
        const qint64 target = std::clamp<qint64>(qint64(cursor_.row) + rows, 0, qint64(lastRow));
        return RowPosition{std::size_t(target), ColumnAt(rows_.Row(std::size_t(target)), goalX_)};
    };
    // Past the shown end comes the start of the next row, and in the last row the cursor's own
    // place. previousChar mirrors this, going to the shown end of the row above.
    const RowPosition nextChar = cursor_.column < end ? RowPosition{cursor_.row, NextColumn(row, cursor_.column)}
                               : cursor_.row < lastRow ? RowPosition{cursor_.row + 1, 0}
                                                       : cursor_;
    const RowPosition previousChar = cursor_.column > 0 ? RowPosition{cursor_.row, PreviousColumn(row, cursor_.column)}
                                   : cursor_.row > 0 ? RowPosition{cursor_.row - 1, ShownEnd(rows_.Row(cursor_.row - 1))}
                                                     : cursor_;
    struct Move {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        std::function<RowPosition()> target;
        bool vertical;  // keeps aiming at the same place in each row
        int scroll = 0;  // rows the view moves along with the cursor
    };
    // Tried in order until one matches. The character moves without Shift do not step while there
    // is a selection but close it at its end on that side.
    const Move moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         [&] { return HasSelection() && !(event->modifiers() & Qt::ShiftModifier) ? std::max(anchor_, cursor_) : nextChar; },
         false},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         [&] { return HasSelection() && !(event->modifiers() & Qt::ShiftModifier) ? std::min(anchor_, cursor_) : previousChar; },
         false},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord,
         [&] { return cursor_.column < end ? RowPosition{cursor_.row, WordEnd(row, cursor_.column, end)} : nextChar; }, false},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
         [&] { return cursor_.column > 0 ? RowPosition{cursor_.row, WordStart(row, cursor_.column)} : previousChar; },
         false},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, [&] { return lineAway(1); }, true},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, [&] { return lineAway(-1); }, true},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, [&] { return lineAway(VisibleRows()); }, true,
         VisibleRows()},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, [&] { return lineAway(-VisibleRows()); },
         true, -VisibleRows()},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, [&] { return RowPosition{cursor_.row, 0}; },
         false},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, [&] { return RowPosition{cursor_.row, end}; },
         false},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, [] { return RowPosition{}; }, false},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, [&] { return rows_.End(); }, false},
    };
    for (const Move& move : moves) {
        const bool select = event->matches(move.select);
        if (select || event->matches(move.move)) {
            // Worked out before the view scrolls. A page move shifts view and cursor by the same
            // number of rows, which keeps the cursor at its height; near the ends of the text the
            // scroll bar stops short and MoveCursor brings the cursor into view.
            const RowPosition target = move.target();
            verticalScrollBar()->setValue(verticalScrollBar()->value() + move.scroll);
            MoveCursor(target, select, move.vertical);
            return true;
        }
    }
    return false;
}

bool TRowView::EditByKey(QKeyEvent* event)
{
    // The order counts: word deletions are tested before plain Backspace and Delete, whose key
    // codes they share, and Cut before Delete, as Shift+Delete cuts on some platforms. Backspace
    // at a row's start goes to the full size of the row above, not to its shown end, or joining
    // the rows would delete the text hidden by the cut.
    const std::string_view row = rows_.Row(cursor_.row);
    if (event->matches(QKeySequence::Undo))
        Undo();
    else if (IsRedo(event))
        Redo();
    else if (event->matches(QKeySequence::Copy))
        Copy();
    else if (event->matches(QKeySequence::Cut))
        Cut();
    else if (event->matches(QKeySequence::Paste))
        Paste();
    else if (event->matches(QKeySequence::SelectAll))
        SelectAll();
    else if (event->matches(QKeySequence::DeleteStartOfWord))
        DeleteSelectionOrTextTo({cursor_.row, WordStart(row, cursor_.column)});
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        DeleteSelectionOrTextTo({cursor_.row, WordEnd(row, cursor_.column, ShownEnd(row))});
    else if (event->key() == Qt::Key_Backspace)
        DeleteSelectionOrTextTo(cursor_.column > 0 ? RowPosition{cursor_.row, PreviousColumn(row, cursor_.column)}
                                : cursor_.row > 0  ? RowPosition{cursor_.row - 1, rows_.Row(cursor_.row - 1).size()}
                                                   : cursor_);
    else if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Delete)
        DeleteSelectionOrTextTo(cursor_.column < row.size() ? RowPosition{cursor_.row, NextColumn(row, cursor_.column)}
                                                            : RowPosition{cursor_.row + 1, 0});
    else if (IsEnter(event))
        ReplaceSelection({std::string(), std::string()});  // with Shift too: always a new row
    else if (TypesText(event))
        TypeText(event->text());
    else
        return false;
    // A matched key counts as answered even when a read-only view leaves the text as it was.
    return true;
}

void TRowView::keyPressEvent(QKeyEvent* event)
{
    if (Navigate(event) || EditByKey(event))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TRowView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text enters the rows. While a composition is still under way the commit
    // string is empty and TypeText returns at once.
    TypeText(event->commitString());
    event->accept();
}

QVariant TRowView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly_;
    case Qt::ImCursorRectangle:
        return CursorRect(cursor_).toRect();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// Where the cursor stands at `at`, in the viewport.
QRectF TRowView::CursorRect(RowPosition at) const
{
    const qreal x = Margin - horizontalScrollBar()->value() + Width(rows_.Row(at.row), 0, at.column);
    // The row becomes a qreal before the subtraction, so a row above the view gives a negative y,
    // where an unsigned number would wrap round.
    const qreal y = (qreal(at.row) - verticalScrollBar()->value()) * rowHeight_;
    return {x, y, 1, qreal(rowHeight_)};
}

// ------------------------------------------------------------------ mouse --

void TRowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // With Shift the anchor stays and the selection extends to the click; without it the anchor
    // moves along, ready for a drag.
    MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TRowView::mouseMoveEvent(QMouseEvent* event)
{
    // A drag beyond the top or bottom edge reaches a row out of view, and the move scrolls to it.
    if (event->buttons() & Qt::LeftButton)
        MoveCursor(PositionAt(event->position().toPoint()), true);
}

void TRowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const RowPosition at = PositionAt(event->position().toPoint());
    const std::string_view row = rows_.Row(at.row);
    std::size_t start = at.column;
    std::size_t end = at.column;
    // Widens both ways from the column nearest the click: in "ab cd" column 4 gives 3 and 5. Away
    // from any word neither loop steps, and the two moves below leave an empty selection.
    while (start > 0 && IsWordAt(row, start - 1))
        --start;
    while (end < ShownEnd(row) && IsWordAt(row, end))
        ++end;
    MoveCursor({at.row, start}, false);
    MoveCursor({at.row, end}, true);
}

void TRowView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto action) {
        // The keys after the tab are only shown beside the item and bind no shortcut; pressed in
        // the view, they are answered by EditByKey.
        QAction* item = menu.addAction(text + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, action);
    };
    add(QStringLiteral("&Отменить"), QKeySequence::Undo, !readOnly_ && rows_.CanUndo(), [this] { Undo(); });
    add(QStringLiteral("&Повторить"), QKeySequence::Redo, !readOnly_ && rows_.CanRedo(), [this] { Redo(); });
    menu.addSeparator();
    add(QStringLiteral("&Вырезать"), QKeySequence::Cut, !readOnly_ && HasSelection(), [this] { Cut(); });
    add(QStringLiteral("&Копировать"), QKeySequence::Copy, HasSelection(), [this] { Copy(); });
    add(QStringLiteral("В&ставить"), QKeySequence::Paste,
        !readOnly_ && !QApplication::clipboard()->text().isEmpty(), [this] { Paste(); });
    add(QStringLiteral("&Удалить"), QKeySequence::Delete, !readOnly_ && HasSelection(),
        [this] { ReplaceSelection({std::string()}); });
    menu.addSeparator();
    add(QStringLiteral("Выделить &всё"), QKeySequence::SelectAll, true, [this] { SelectAll(); });
    menu.exec(event->globalPos());
}

// ---------------------------------------------------------- screen reader --

QRectF TRowView::CharacterRect(RowPosition at) const
{
    QRectF place = CursorRect(at);
    const std::string_view bytes = rows_.Row(at.row);
    // Behind the last shown character there is nothing to measure, so a typical width stands in.
    place.setWidth(at.column < ShownEnd(bytes) ? CharWidth(bytes, at.column) : charWidth_);
    return place;
}

ReaderChange TRowView::ReaderBefore(bool textChanges) const
{
    // `textChanges` is true for edits, new rows and a new cut, and false when only the cursor or
    // the selection moves.
    return {rows_, cutAfter_, {cursor_, anchor_}, textChanges};
}

// Called once rows_, cutAfter_, cursor_ and anchor_ have their final values, since Tell is given
// them as the new state.
void TRowView::TellReader(const ReaderChange& before) { before.Tell(this, rows_, cutAfter_, {cursor_, anchor_}); }

}  // namespace editor
