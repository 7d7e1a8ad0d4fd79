#include "RowView.h"

#include "AccessibleText.h"
#include "Conversions.h"
#include "Encoding.h"
#include "KeyState.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

const QChar CrLfMark(0x21B5);  // ↵
constexpr char16_t ControlPictures = 0x2400;  // ␀, then one picture per control code
constexpr char16_t DeletePicture = 0x2421;    // ␡
constexpr qreal Margin = 4;
constexpr qreal MarkGap = 1;      // between a mark's frame and its neighbours
constexpr qreal MarkPadding = 2;  // between a mark's frame and its text

// The abbreviation drawn for a control byte (its ASCII name; "TAB" for the
// tab, which users know by that name), or nothing for any other byte.
const QString& MarkText(unsigned char byte)
{
    static const std::array<QString, 256> marks = [] {
        std::array<QString, 256> table;
        const char* const names[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
                                     "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                     "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
        for (int byte = 0; byte < 0x20; ++byte)
            table[byte] = QString::fromLatin1(names[byte]);
        table[0x7F] = QStringLiteral("DEL");
        return table;
    }();
    return marks[byte];
}

// How each byte shows when it is not half of a CR LF pair.
const std::array<QChar, 256>& ShownBytes()
{
    static const std::array<QChar, 256> shown = [] {
        std::array<QChar, 256> table;
        for (int byte = 0; byte < 256; ++byte) {
            if (byte < 0x20)
                table[byte] = QChar(char16_t(ControlPictures + byte));
            else if (byte == 0x7F)
                table[byte] = QChar(DeletePicture);
            else
                table[byte] = platform::FromCp1251(std::string(1, char(byte))).at(0);
        }
        return table;
    }();
    return shown;
}

bool IsCrLf(std::string_view row, std::size_t column)
{
    return column + 1 < row.size() && row[column] == '\r' && row[column + 1] == '\n';
}

unsigned char ByteAt(std::string_view row, std::size_t column) { return static_cast<unsigned char>(row[column]); }

// How the character at `column` shows: a CR LF pair as one mark.
QChar ShownAt(std::string_view row, std::size_t column)
{
    return IsCrLf(row, column) ? CrLfMark : ShownBytes()[ByteAt(row, column)];
}

// Whether the byte at `column` belongs to a word, for moves and selection by
// words.
bool IsWordAt(std::string_view row, std::size_t column) { return ShownAt(row, column).isLetterOrNumber(); }

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Whether a key types its text: Escape and Ctrl with a letter carry a control
// code or the letter as their text, and type nothing (Ctrl+Alt is AltGr on
// some layouts, and types).
bool TypesText(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers ctrlAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return platform::DeliversCharacter(key) && ctrlAlt != Qt::ControlModifier
        && std::ranges::all_of(key->text(), [](QChar c) { return c.isPrint() || c.category() == QChar::Other_Format; });
}

// Ctrl+Y redoes wherever Ctrl+Shift+Z does: some desktops bind only the one.
bool IsRedo(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Redo) || key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// Pasted text as the characters it stands for: the marks turned back into
// CR LF and control characters.
QString PlainText(QStringView shown)
{
    QString plain;
    plain.reserve(shown.size());
    for (const QChar c : shown) {
        if (c == CrLfMark)
            plain += QStringLiteral("\r\n");
        else if (c.unicode() >= ControlPictures && c.unicode() < ControlPictures + 0x20)
            plain += QChar(char16_t(c.unicode() - ControlPictures));
        else if (c.unicode() == DeletePicture)
            plain += QChar(char16_t(0x7F));
        else
            plain += c;
    }
    return plain;
}

// Rows of pasted text: any kind of line end separates them.
QStringList PastedRows(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Whether accessibility events are wanted: a screen reader listens, or a
// test.
AccessibleEventHook& EventHook()
{
    static AccessibleEventHook hook;
    return hook;
}

bool ReaderListens() { return EventHook() || QAccessible::isActive(); }

void Tell(QAccessibleEvent& event)
{
    if (EventHook())
        EventHook()(event);
    else
        QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* RowViewInterface(const QString&, QObject* object);

}  // namespace

QString ShownRow(std::string_view bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (std::size_t at = 0; at < bytes.size(); at += IsCrLf(bytes, at) ? 2 : 1)
        text += ShownAt(bytes, at);
    return text;
}

std::size_t ShownLength(std::string_view bytes)
{
    std::size_t length = bytes.size();
    for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos; at = bytes.find("\r\n", at + 2))
        --length;
    return length;
}

std::string StoredRow(QStringView shown) { return platform::ToCp1251(PlainText(shown)); }

void SetAccessibleEventHook(AccessibleEventHook hook) { EventHook() = std::move(hook); }

TRowView::TRowView(const QString& accessibleName, QWidget* parent) : QAbstractScrollArea(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(RowViewInterface);
        return true;
    }();
    Q_UNUSED(accessible);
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
    rows_.Reset({}, {}, {}, 1);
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
    for (int byte = 0; byte < 256; ++byte) {
        const QString& mark = MarkText(static_cast<unsigned char>(byte));
        width_[byte] = mark.isEmpty() ? metrics.horizontalAdvance(QString(ShownBytes()[byte]))
                                      : markMetrics.horizontalAdvance(mark) + 2 * (MarkPadding + MarkGap) + 2;
    }
    crLfWidth_ = metrics.horizontalAdvance(QString(CrLfMark));
    charWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('M')));
    rowHeight_ = std::max(1, int(std::ceil(metrics.lineSpacing())));
    ascent_ = int(std::ceil(metrics.ascent()));
    UpdateScrollBars();
}

void TRowView::SetRows(std::vector<std::string> head, std::string text, std::vector<std::size_t> ends,
                       std::size_t emptyRows)
{
    const ReaderState before = ReaderBefore(true);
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
    const ReaderState before = ReaderBefore(true);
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
    const std::string_view bytes = rows_.Row(std::size_t(row));
    const std::size_t end = ShownEnd(bytes);
    return end < bytes.size() ? ShownRow(bytes.substr(0, end)) + QStringLiteral("…") : ShownRow(bytes);
}

QString TRowView::SelectedText() const
{
    QStringList shown;
    for (const std::string& row : rows_.Text(anchor_, cursor_))
        shown << ShownRow(row);
    return shown.join(QLatin1Char('\n'));
}

// --------------------------------------------------------------- columns --

// Where the part of a row that shows ends: the whole row, or the bytes of
// its first cutAfter_ characters.
std::size_t TRowView::ShownEnd(std::string_view row) const
{
    if (cutAfter_ == 0 || row.size() <= cutAfter_)
        return row.size();
    std::size_t column = 0;
    for (std::size_t characters = 0; characters < cutAfter_ && column < row.size(); ++characters)
        column = NextColumn(row, column);
    return column;
}

std::size_t TRowView::NextColumn(std::string_view row, std::size_t column) const
{
    return IsCrLf(row, column) ? column + 2 : column + 1;
}

std::size_t TRowView::PreviousColumn(std::string_view row, std::size_t column) const
{
    if (column >= 2 && row[column - 2] == '\r' && row[column - 1] == '\n')
        return column - 2;
    return column - 1;
}

std::size_t TRowView::WordEnd(std::string_view row, std::size_t column) const
{
    const std::size_t end = ShownEnd(row);
    while (column < end && IsWordAt(row, column))
        ++column;
    while (column < end && !IsWordAt(row, column))
        column = NextColumn(row, column);
    return column;
}

std::size_t TRowView::WordStart(std::string_view row, std::size_t column) const
{
    while (column > 0 && !IsWordAt(row, column - 1))
        column = PreviousColumn(row, column);
    while (column > 0 && IsWordAt(row, column - 1))
        --column;
    return column;
}

qreal TRowView::CharWidth(std::string_view row, std::size_t column) const
{
    return IsCrLf(row, column) ? crLfWidth_ : width_[ByteAt(row, column)];
}

qreal TRowView::Width(std::string_view row, std::size_t from, std::size_t to) const
{
    qreal width = 0;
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
        if (x < left + width / 2)
            break;
        left += width;
        column = NextColumn(row, column);
    }
    return column;
}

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
        for (; column < end && x + CharWidth(bytes, column) < 0; column = NextColumn(bytes, column))
            x += CharWidth(bytes, column);
        pieces.clear();
        for (; column < end && x < right; column = NextColumn(bytes, column)) {
            const QString& mark = IsCrLf(bytes, column) ? QString() : MarkText(ByteAt(bytes, column));
            if (!mark.isEmpty())
                pieces.push_back({x, mark, CharWidth(bytes, column)});
            else if (pieces.empty() || pieces.back().markWidth > 0)
                pieces.push_back({x, QString(ShownAt(bytes, column)), 0});
            else
                pieces.back().text += ShownAt(bytes, column);
            x += CharWidth(bytes, column);
        }
        if (column == end && end < bytes.size())
            pieces.push_back({x, QStringLiteral("…"), 0});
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
    if (x < horizontal->value())
        horizontal->setValue(int(std::max<qreal>(0, x - room / 3)));
    else if (x > horizontal->value() + room)
        horizontal->setValue(int(std::min<qreal>(x - 2 * room / 3, INT_MAX)));
}

void TRowView::RestartBlink()
{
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

void TRowView::MoveTo(RowPosition to, bool select, bool keepGoalX)
{
    const ReaderState before = ReaderBefore(false);
    Place(to, select, keepGoalX);
    TellReader(before);
}

void TRowView::Place(RowPosition to, bool select, bool keepGoalX)
{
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
    const ReaderState before = ReaderBefore(false);
    anchor_ = rows_.Clamped(anchor);
    anchor_.column = std::min(anchor_.column, ShownEnd(rows_.Row(anchor_.row)));
    Place(cursor, true);
    TellReader(before);
}

void TRowView::Changed(const ReaderState& before)
{
    UpdateScrollBars();
    Place(cursor_, false);
    TellReader(before);
}

void TRowView::ReplaceSelection(std::vector<std::string> rows, bool typed)
{
    Replace(ReaderBefore(true), anchor_, cursor_, std::move(rows), typed);
}

// Puts `rows` in place of the text from `from` to `to`; a screen reader
// hears the change from `before`.
void TRowView::Replace(const ReaderState& before, RowPosition from, RowPosition to, std::vector<std::string> rows,
                       bool typed)
{
    if (readOnly_ || (from == to && rows.size() == 1 && rows.front().empty()))
        return;
    cursor_ = rows_.Replace(from, to, std::move(rows), typed);
    Changed(before);
}

void TRowView::ReplaceText(RowPosition from, RowPosition to, const QString& text)
{
    if (readOnly_)
        return;
    const ReaderState before = ReaderBefore(true);
    std::vector<std::string> rows = StoredRows(text);
    if (rows.size() == 1 && rows.front().empty() && !text.isEmpty())
        return;  // nothing of it could be kept
    Replace(before, rows_.Clamped(from), rows_.Clamped(to), std::move(rows));
}

// Deletes the selection, or else the text between the cursor and `to`.
void TRowView::DeleteOr(RowPosition to)
{
    Replace(ReaderBefore(true), HasSelection() ? anchor_ : to, cursor_, {std::string()});
}

// What the code page cannot hold is left out, and named at the cursor.
void TRowView::TypeText(const QString& text)
{
    if (text.isEmpty() || readOnly_)
        return;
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
    const ReaderState before = ReaderBefore(true);
    cursor_ = rows_.Undo();
    Changed(before);
}

void TRowView::Redo()
{
    if (readOnly_ || !rows_.CanRedo())
        return;
    const ReaderState before = ReaderBefore(true);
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
        const bool standard = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)
                           || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo)
                           || IsRedo(key) || key->matches(QKeySequence::SelectAll);
        if (edits || standard) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::FontChange) {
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
    const auto lineAway = [&](qint64 rows) {
        if (goalX_ < 0)
            goalX_ = Width(row, 0, cursor_.column);
        const qint64 target = std::clamp<qint64>(qint64(cursor_.row) + rows, 0, qint64(lastRow));
        return RowPosition{std::size_t(target), ColumnAt(rows_.Row(std::size_t(target)), goalX_)};
    };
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
    const Move moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         [&] { return HasSelection() && !(event->modifiers() & Qt::ShiftModifier) ? std::max(anchor_, cursor_) : nextChar; },
         false},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         [&] { return HasSelection() && !(event->modifiers() & Qt::ShiftModifier) ? std::min(anchor_, cursor_) : previousChar; },
         false},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord,
         [&] { return cursor_.column < end ? RowPosition{cursor_.row, WordEnd(row, cursor_.column)} : nextChar; }, false},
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
            const RowPosition target = move.target();
            verticalScrollBar()->setValue(verticalScrollBar()->value() + move.scroll);
            MoveTo(target, select, move.vertical);
            return true;
        }
    }
    return false;
}

bool TRowView::EditByKey(QKeyEvent* event)
{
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
        DeleteOr({cursor_.row, WordStart(row, cursor_.column)});
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        DeleteOr({cursor_.row, WordEnd(row, cursor_.column)});
    else if (event->key() == Qt::Key_Backspace)
        DeleteOr(cursor_.column > 0 ? RowPosition{cursor_.row, PreviousColumn(row, cursor_.column)}
                 : cursor_.row > 0  ? RowPosition{cursor_.row - 1, rows_.Row(cursor_.row - 1).size()}
                                    : cursor_);
    else if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Delete)
        DeleteOr(cursor_.column < row.size() ? RowPosition{cursor_.row, NextColumn(row, cursor_.column)}
                                             : RowPosition{cursor_.row + 1, 0});
    else if (IsEnter(event))
        ReplaceSelection({std::string(), std::string()});  // with Shift too: always a new row
    else if (TypesText(event))
        TypeText(event->text());
    else
        return false;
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
    const qreal y = (qreal(at.row) - verticalScrollBar()->value()) * rowHeight_;
    return {x, y, 1, qreal(rowHeight_)};
}

// ------------------------------------------------------------------ mouse --

void TRowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    MoveTo(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TRowView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        MoveTo(PositionAt(event->position().toPoint()), true);
}

void TRowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const RowPosition at = PositionAt(event->position().toPoint());
    const std::string_view row = rows_.Row(at.row);
    std::size_t start = at.column;
    std::size_t end = at.column;
    while (start > 0 && IsWordAt(row, start - 1))
        --start;
    while (end < ShownEnd(row) && IsWordAt(row, end))
        ++end;
    MoveTo({at.row, start}, false);
    MoveTo({at.row, end}, true);
}

void TRowView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto action) {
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

// Three blocks of rows around the cursor's, of the largest size whose rows
// hold no more than ReaderBytes bytes.
TRowView::ReaderRows TRowView::RowsForReader() const
{
    const std::size_t count = rows_.Count();
    const std::size_t row = cursor_.row;
    for (const std::size_t block : {ReaderBlockRows, ReaderBlockRows / 10, ReaderBlockRows / 100}) {
        const std::size_t at = row / block;
        const ReaderRows rows{at > 0 ? (at - 1) * block : 0, std::min(count, (at + 2) * block)};
        std::size_t bytes = 0;
        for (std::size_t r = rows.first; r < rows.last && bytes <= ReaderBytes; ++r)
            bytes += rows_.Row(r).size() + 1;
        if (bytes <= ReaderBytes)
            return rows;
    }
    return {row, row + 1};
}

// The characters of Row(row), without building it.
std::size_t TRowView::ShownRowLength(std::size_t row) const
{
    const std::string_view bytes = rows_.Row(row);
    const std::size_t end = ShownEnd(bytes);
    return ShownLength(bytes.substr(0, end)) + (end < bytes.size() ? 1 : 0);
}

int TRowView::ReaderLength(const ReaderRows& rows) const
{
    std::size_t length = rows.last - rows.first - 1;  // the line breaks
    for (std::size_t row = rows.first; row < rows.last; ++row)
        length += ShownRowLength(row);
    return int(std::min<std::size_t>(length, INT_MAX));
}

// Positions outside the rows go to the nearer end of them.
int TRowView::ReaderOffset(const ReaderRows& rows, RowPosition at) const
{
    if (at.row < rows.first)
        return 0;
    if (at.row >= rows.last)
        return ReaderLength(rows);
    std::size_t offset = 0;
    for (std::size_t row = rows.first; row < at.row; ++row)
        offset += ShownRowLength(row) + 1;
    const std::string_view bytes = rows_.Row(at.row);
    offset += ShownLength(bytes.substr(0, std::min({at.column, ShownEnd(bytes), bytes.size()})));
    return int(std::min<std::size_t>(offset, INT_MAX));
}

// An offset on a cut row's "…" is the place before it.
RowPosition TRowView::ReaderPosition(const ReaderRows& rows, int offset) const
{
    std::size_t left = std::size_t(std::max(offset, 0));
    std::size_t row = rows.first;
    for (; row + 1 < rows.last; ++row) {
        const std::size_t length = ShownRowLength(row);
        if (left <= length)
            break;
        left -= length + 1;
    }
    const std::string_view bytes = rows_.Row(row);
    const std::size_t end = ShownEnd(bytes);
    std::size_t column = 0;
    for (; left > 0 && column < end; --left)
        column = NextColumn(bytes, column);
    return {row, column};
}

QString TRowView::ReaderText(const ReaderRows& rows, int from, int to) const
{
    from = std::max(from, 0);
    QString text;
    qsizetype at = 0;  // where the row starts
    for (std::size_t row = rows.first; row < rows.last && at < to; ++row) {
        const qsizetype length = qsizetype(ShownRowLength(row));
        if (at + length >= from) {
            const QString shown = row + 1 < rows.last ? Row(int(row)) + QLatin1Char('\n') : Row(int(row));
            text += QStringView(shown).mid(std::max<qsizetype>(from - at, 0), to - std::max<qsizetype>(from, at));
        }
        at += length + 1;
    }
    return text;
}

TRowView::ReaderState TRowView::ReaderBefore(bool textChanges) const
{
    ReaderState state;
    state.active = ReaderListens();
    if (!state.active)
        return state;
    state.rows = RowsForReader();
    state.cursor = ReaderOffset(state.rows, cursor_);
    state.anchor = ReaderOffset(state.rows, anchor_);
    state.textChanges = textChanges;
    if (textChanges)
        state.text = ReaderText(state.rows, 0, INT_MAX);
    return state;
}

// An edit is told as the text it took out and the text it put in, both
// where the texts before and after it part; a cursor that moved into
// another block as the old rows' text replaced by the new.
void TRowView::TellReader(const ReaderState& before)
{
    if (!before.active || !ReaderListens())
        return;
    const ReaderRows rows = RowsForReader();
    if (before.textChanges) {
        const QString after = ReaderText(rows, 0, INT_MAX);
        const qsizetype shorter = std::min(before.text.size(), after.size());
        qsizetype start = 0;
        while (start < shorter && before.text[start] == after[start])
            ++start;
        qsizetype tail = 0;
        while (tail < shorter - start && before.text[before.text.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        const QString removed = before.text.mid(start, before.text.size() - start - tail);
        const QString inserted = after.mid(start, after.size() - start - tail);
        if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, int(start), removed);
            Tell(event);
        }
        if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(this, int(start), inserted);
            Tell(event);
        }
    } else if (rows != before.rows) {
        QAccessibleTextUpdateEvent event(this, 0, ReaderText(before.rows, 0, INT_MAX), ReaderText(rows, 0, INT_MAX));
        Tell(event);
    }
    const int cursor = ReaderOffset(rows, cursor_);
    const int anchor = ReaderOffset(rows, anchor_);
    const bool moved = before.textChanges || rows != before.rows;
    if (moved || cursor != before.cursor) {
        QAccessibleTextCursorEvent event(this, cursor);
        Tell(event);
    }
    // A selection that begins, changes or ends; an empty one at the cursor
    // is none.
    const bool had = before.anchor != before.cursor;
    const bool has = anchor != cursor;
    const bool same = std::minmax(anchor, cursor) == std::minmax(before.anchor, before.cursor);
    if (has ? !had || !same || moved : had) {
        QAccessibleTextSelectionEvent event(this, std::min(anchor, cursor), std::max(anchor, cursor));
        event.setCursorPosition(cursor);
        Tell(event);
    }
}

// The view as a screen reader reads it: an editable text of many lines
// (unless read-only), its value the row under the cursor.
class RowViewAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit RowViewAccessible(TRowView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !View()->IsReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text text) const override
    {
        if (text == QAccessible::Value)
            return View()->CurrentRow();
        return QAccessibleWidget::text(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        state.editable = !View()->IsReadOnly();
        state.readOnly = View()->IsReadOnly();
        return state;
    }

    // ------------------------------------------------------------ text --

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !View()->HasSelection())
            return;
        const TRowView::ReaderRows rows = Rows();
        *startOffset = View()->ReaderOffset(rows, std::min(View()->anchor_, View()->cursor_));
        *endOffset = View()->ReaderOffset(rows, std::max(View()->anchor_, View()->cursor_));
    }

    int selectionCount() const override { return View()->HasSelection() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            View()->MoveTo(View()->cursor_, false);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const TRowView::ReaderRows rows = Rows();
        View()->Select(Position(rows, startOffset), Position(rows, endOffset));
    }

    int cursorPosition() const override { return View()->ReaderOffset(Rows(), View()->cursor_); }

    void setCursorPosition(int position) override { View()->MoveTo(Position(Rows(), position), false); }

    QString text(int startOffset, int endOffset) const override
    {
        const TRowView::ReaderRows rows = Rows();
        return View()->ReaderText(rows, startOffset, End(rows, endOffset));
    }

    int characterCount() const override { return View()->ReaderLength(Rows()); }

    // A line is a row with its line break; there is none before the first
    // of the rows given, nor after the last.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        return Item(offset, boundaryType, -1, startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        return Item(offset, boundaryType, 0, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        return Item(offset, boundaryType, 1, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const TRowView::ReaderRows rows = Rows();
        const RowPosition at = Position(rows, offset);
        QRectF place = View()->CursorRect(at);
        const std::string_view bytes = View()->rows_.Row(at.row);
        place.setWidth(at.column < View()->ShownEnd(bytes) ? View()->CharWidth(bytes, at.column) : View()->charWidth_);
        return QRect(View()->viewport()->mapToGlobal(place.topLeft().toPoint()), place.size().toSize());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = View()->viewport()->mapFromGlobal(point);
        if (!View()->viewport()->rect().contains(local))
            return -1;
        const TRowView::ReaderRows rows = Rows();
        const RowPosition at = View()->PositionAt(local);
        return at.row >= rows.first && at.row < rows.last ? View()->ReaderOffset(rows, at) : -1;
    }

    void scrollToSubstring(int startIndex, int) override { View()->EnsureVisible(Position(Rows(), startIndex)); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;  // one look for all the text
        return {};
    }

    // --------------------------------------------------- editable text --

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const TRowView::ReaderRows rows = Rows();
        View()->ReplaceText(Position(rows, startOffset), Position(rows, End(rows, endOffset)), text);
    }

private:
    TRowView* View() const { return static_cast<TRowView*>(widget()); }
    TRowView::ReaderRows Rows() const { return View()->RowsForReader(); }
    RowPosition Position(const TRowView::ReaderRows& rows, int offset) const
    {
        return View()->ReaderPosition(rows, offset);
    }
    // -1 stands for the end of the text.
    int End(const TRowView::ReaderRows& rows, int offset) const
    {
        return offset < 0 ? View()->ReaderLength(rows) : offset;
    }

    // The item of `type` before (-1), at (0) or after (1) `offset`.
    QString Item(int offset, QAccessible::TextBoundaryType type, int which, int* startOffset, int* endOffset) const
    {
        const TRowView::ReaderRows rows = Rows();
        const int length = View()->ReaderLength(rows);
        if (offset == -2)  // the cursor, where a reader asks so
            offset = View()->ReaderOffset(rows, View()->cursor_);
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        if (type == QAccessible::NoBoundary) {
            *startOffset = 0;
            *endOffset = length;
            return View()->ReaderText(rows, 0, length);
        }
        // The row holding `offset` (the last row for the end of the text),
        // and where it starts.
        std::size_t row = rows.first;
        int rowStart = 0;
        for (; row + 1 < rows.last; ++row) {
            const int rowLength = int(View()->ShownRowLength(row));
            if (offset <= rowStart + rowLength)
                break;
            rowStart += rowLength + 1;
        }
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
            std::size_t line = row;
            int lineStart = rowStart;
            if (which < 0) {
                if (row == rows.first) {
                    *startOffset = *endOffset = -1;
                    return {};
                }
                --line;
                lineStart -= int(View()->ShownRowLength(line)) + 1;
            } else if (which > 0) {
                if (row + 1 >= rows.last) {
                    *startOffset = *endOffset = -1;
                    return {};
                }
                lineStart += int(View()->ShownRowLength(line)) + 1;
                ++line;
            }
            const int lineEnd = std::min(lineStart + int(View()->ShownRowLength(line)) + 1, length);
            *startOffset = lineStart;
            *endOffset = lineEnd;
            return View()->ReaderText(rows, lineStart, lineEnd);
        }
        // Characters, words, sentences: read in the row and the rows on
        // either side of it, for words as far as the nearest rows
        // with a word (none reaches across a line break, and these rows hold
        // every item boundary the whole text would give), with the line
        // breaks around them.
        const auto hasWord = [&](std::size_t r) {
            const std::string_view bytes = View()->rows_.Row(r);
            const std::size_t end = View()->ShownEnd(bytes);
            for (std::size_t column = 0; column < end; column = View()->NextColumn(bytes, column))
                if (IsWordAt(bytes, column))
                    return true;
            return false;
        };
        std::size_t from = row;
        int excerptStart = rowStart;
        while (from > rows.first && (from == row || (type == QAccessible::WordBoundary && !hasWord(from)))) {
            --from;
            excerptStart -= int(View()->ShownRowLength(from)) + 1;
        }
        std::size_t to = row + 1;
        int excerptEnd = rowStart + int(View()->ShownRowLength(row));
        while (to < rows.last && (to == row + 1 || (type == QAccessible::WordBoundary && !hasWord(to - 1)))) {
            excerptEnd += 1 + int(View()->ShownRowLength(to));
            ++to;
        }
        if (from > rows.first)
            --excerptStart;  // the line break before
        if (to < rows.last)
            ++excerptEnd;  // and after
        const QString excerpt = View()->ReaderText(rows, excerptStart, excerptEnd);
        QString item = platform::TextItem(excerpt, offset - excerptStart, type, which, startOffset, endOffset);
        if (*startOffset >= 0) {
            *startOffset += excerptStart;
            *endOffset += excerptStart;
        }
        return item;
    }
};

namespace {
QAccessibleInterface* RowViewInterface(const QString&, QObject* object)
{
    if (auto* view = dynamic_cast<TRowView*>(object))
        return new RowViewAccessible(view);
    return nullptr;
}
}  // namespace

}  // namespace editor
