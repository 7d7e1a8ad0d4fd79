/*
 * Lays out and paints task texts inside places whose size does not follow the text. LayoutText
 * prepares a string with break opportunities, WrappedText turns it into lines for a width and
 * draws them, and the label and the radio button each own a WrappedText that they feed before
 * measuring or painting. Set has to come before the measuring and drawing calls, which work on the
 * layouts it prepared. Those layouts are a cache filled from const methods, so measuring and
 * painting at the same width share one layout.
 */
#include "WrappingPlaces.h"

#include "Encoding.h"
#include "VerbatimText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QtMath>

namespace player {

namespace {

const QChar Ellipsis(0x2026);
const QChar ZeroWidthSpace(0x200B);

// Characters in a row without a place to break the line: past this many a
// zero-width space offers one. Without it a long word breaks "anywhere" only
// after the layout has looked for a word boundary up to the end of the text,
// which for one long word is quadratic (a 1 MB word: over half a minute).
constexpr int LongestUnbrokenRun = 24;

// The text as it is laid out: '\n' a line break, long words breakable.
QString LayoutText(const QString& shown)
{
    QString text;
    // Room for the added break marks too: at most one for each LongestUnbrokenRun characters.
    text.reserve(shown.size() + shown.size() / LongestUnbrokenRun + 1);
    int run = 0;
    for (const QChar character : shown) {
        if (character == QLatin1Char('\n')) {
            // QTextLayout breaks a line at U+2028, not at '\n'.
            text += QChar(QChar::LineSeparator);
            run = 0;
            continue;
        }
        // In a word of 50 letters the marks go before the 25th and the 49th, as the letter after a
        // mark counts as the first of a new run. A low surrogate or a combining mark gets none
        // before it, so no character is torn apart; the run stays over the limit and the next
        // suitable character gets the mark.
        if (character.isSpace())
            run = 0;
        else if (++run > LongestUnbrokenRun && !character.isLowSurrogate() && !character.isMark()) {
            text += ZeroWidthSpace;
            run = 1;
        }
        text += character;
    }
    return text;
}

}  // namespace

QString WrappedToolTip(const QString& shown)
{
    // Long words get their break opportunities, so the tip wraps at its width.
    QString tip = LayoutText(platform::CutText(shown, LongTextShownLimit)).toHtmlEscaped();
    // This comes after the escaping, which would otherwise turn the tags themselves into visible
    // text.
    tip.replace(QChar(QChar::LineSeparator), QLatin1String("<br>"));
    return QLatin1String("<p style=\"white-space:pre-wrap\">") + tip + QLatin1String("</p>");
}

// -------------------------------------------------------------- WrappedText --

void WrappedText::Set(const QString& shown, const QFont& font, Qt::Alignment alignment)
{
    // set_ lets the first call through even when its arguments equal the default members; without
    // it the layouts would stay unprepared. The label calls Set on every measure and paint, so
    // this return is what saves the work.
    if (set_ && shown == shown_ && font == font_ && alignment == alignment_)
        return;
    set_ = true;
    shown_ = shown;
    font_ = font;
    alignment_ = alignment;
    const QString text = LayoutText(shown_);
    // The line layout gets just the horizontal part; Draw applies the vertical part once it knows
    // the height of the rectangle.
    QTextOption option(alignment_ & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (Laid& laid : laid_) {
        laid.layout.setText(text);
        laid.layout.setFont(font_);
        laid.layout.setTextOption(option);
        laid.layout.setCacheEnabled(true);
        // Marks both layouts as stale: Layout never looks for a width below 1, so 0 cannot match.
        laid.width = 0;
    }
}

const WrappedText::Laid& WrappedText::Layout(int width) const
{
    // Margins wider than the widget can make the width zero or negative, and 0 is the mark of an
    // empty slot.
    width = qMax(width, 1);
    if (laid_[current_].width == width)
        return laid_[current_];
    // The other slot is either a hit or the older of the two, so it is the one to refill. With
    // widths 300, 285, 300 the third call finds its layout again; a new width of 200 would then
    // replace the one for 285. A returned reference is good until a later call refills its slot.
    current_ = 1 - current_;
    Laid& laid = laid_[current_];
    if (laid.width == width)
        return laid;
    laid.width = width;
    qreal y = 0;
    laid.layout.beginLayout();
    for (QTextLine line = laid.layout.createLine(); line.isValid(); line = laid.layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    laid.layout.endLayout();
    // Rounded up, so that a place of this height holds the last line whole.
    laid.height = qCeil(y);
    return laid;
}

int WrappedText::HeightForWidth(int width) const { return Layout(width).height; }

void WrappedText::Draw(QPainter& painter, const QRect& rect, const QRect& exposed, bool elide) const
{
    const Laid& laid = Layout(rect.width());
    const QTextLayout& layout = laid.layout;
    const int height = laid.height;
    const int lineCount = layout.lineCount();
    if (lineCount == 0)
        return;
    // A text of height 20 in a rectangle of height 50 starts 15 lower when centred. One that does
    // not fit starts at the top whatever its alignment, so its beginning stays visible.
    const bool fits = height <= rect.height();
    qreal top = rect.top();
    if (fits && (alignment_ & Qt::AlignVCenter))
        top += (rect.height() - height) / 2.0;
    else if (fits && (alignment_ & Qt::AlignBottom))
        top += rect.height() - height;

    // With elision the last line drawn is the last that fits whole.
    int last = lineCount - 1;
    if (!fits && elide) {
        last = 0;
        while (last + 1 < lineCount) {
            const QTextLine next = layout.lineAt(last + 1);
            if (next.y() + next.height() > rect.height())
                break;
            ++last;
        }
    }

    painter.save();
    painter.setFont(font_);
    painter.setClipRect(rect, Qt::IntersectClip);
    const QRectF shownArea = QRectF(exposed).intersected(QRectF(rect));
    for (int i = 0; i <= last; ++i) {
        const QTextLine line = layout.lineAt(i);
        const QRectF area(rect.left(), top + line.y(), rect.width(), line.height());
        // Lines run from top to bottom: those above the exposed area are skipped, and the first
        // one below it ends the loop.
        if (area.bottom() < shownArea.top())
            continue;
        if (area.top() > shownArea.bottom())
            break;
        if (i < last || last == lineCount - 1) {
            // The point is the origin of the whole layout; the line adds its own y to it.
            line.draw(&painter, QPointF(rect.left(), top));
            continue;
        }
        // The last line that fits, and more follows: it ends in "…".
        QString text = layout.text().mid(line.textStart(), line.textLength());
        // The text comes from the layout, whose positions count the added break marks, so they are
        // taken out only after the cut. A line separator becomes a space, which the loop below
        // drops from the end.
        text.remove(ZeroWidthSpace);
        text.replace(QChar(QChar::LineSeparator), QLatin1Char(' '));
        const QFontMetricsF metrics(font_);
        // Shortens until the text and its "…" fit, without a space before the "…" and without half
        // of a surrogate pair. When nothing fits, the text runs empty and "…" stands alone.
        while (!text.isEmpty()
               && (text.back().isSpace() || metrics.horizontalAdvance(text + Ellipsis) > rect.width())) {
            text.chop(1);
            if (!text.isEmpty() && text.back().isHighSurrogate())
                text.chop(1);
        }
        text += Ellipsis;
        const qreal width = metrics.horizontalAdvance(text);
        qreal x = rect.left();
        if (alignment_ & Qt::AlignHCenter)
            x += (rect.width() - width) / 2;
        else if (alignment_ & Qt::AlignRight)
            x += rect.width() - width;
        // drawText takes the baseline, hence the ascent, and knows nothing of the layout's
        // alignment, hence the x worked out above.
        painter.drawText(QPointF(x, top + line.y() + line.ascent()), text);
    }
    painter.restore();
}

// ------------------------------------------------------------ WrappingLabel --

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // QLabel gives a word-wrapped text a height-for-width size policy, which QScrollArea looks at
    // when it sizes the label in ScrollingPlace.
    setWordWrap(true);
}

const WrappedText& WrappingLabel::Text() const
{
    // setText is not virtual, so a changed text is noticed here, at the next use, rather than when
    // it is set.
    text_.Set(text(), font(), alignment());
    return text_;
}

int WrappingLabel::heightForWidth(int width) const
{
    // The margins leave the width before the layout and join the height after it, matching the
    // contentsRect that paintEvent draws in.
    const QMargins margins = contentsMargins();
    return Text().HeightForWidth(width - margins.left() - margins.right()) + margins.top()
        + margins.bottom();
}

// Neither hint depends on the text, so no text can widen a layout; the
// height comes from heightForWidth.
QSize WrappingLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return QSize(metrics.averageCharWidth() * 40, metrics.lineSpacing())
        + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize WrappingLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return QSize(metrics.averageCharWidth() * 4, metrics.lineSpacing())
        + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void WrappingLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    Text().Draw(painter, contentsRect(), event->rect(), false);
}

QScrollArea* ScrollingPlace(WrappingLabel* label, const QSize& size, QWidget* parent)
{
    auto* place = new QScrollArea(parent);
    place->setFrameShape(QFrame::Box);
    place->setFixedSize(size);
    place->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label takes the width of the viewport and the height its text needs at that width, so
    // there is nothing to scroll sideways.
    place->setWidgetResizable(true);
    place->setWidget(label);
    // The text stands on the window's own colour, as a static text does.
    place->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which switches the label's background filling on.
    label->setAutoFillBackground(false);
    return place;
}

// -------------------------------------------------------- AnswerRadioButton --

AnswerRadioButton::AnswerRadioButton(QWidget* parent) : QRadioButton(parent) {}

void AnswerRadioButton::SetAnswer(const QString& text)
{
    SetCaption(this, text);
    // The shown text is cut and keeps single ampersands, since Draw knows no mnemonics; text() and
    // Caption keep the full length.
    shown_ = DisplayText(platform::CutText(text, LongTextShownLimit));
    Refresh();
}

bool AnswerRadioButton::ShowsWholeCaption() const { return text_.Fits(TextRect().size()); }

void AnswerRadioButton::Refresh()
{
    // The new text and font go in before ShowsWholeCaption measures them, and the tooltip follows
    // from its answer: none when the caption fits.
    text_.Set(shown_, font(), Qt::AlignLeft | Qt::AlignVCenter);
    setToolTip(ShowsWholeCaption() ? QString() : WrappedToolTip(shown_));
    update();
}

// The room right of the indicator, the whole height of the button.
QRect AnswerRadioButton::TextRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style gives the indicator mirrored for right-to-left, so visualRect first turns it back,
    // the room is worked out as for left-to-right, and the result is mirrored again. An indicator
    // over 0 to 15 with a spacing of 4 gives left = 15 + 1 + 4 = 20.
    const QRect indicator = QStyle::visualRect(
        layoutDirection(), rect(),
        style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this));
    const int left = indicator.right() + 1
        + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(left, 0, qMax(width() - left, 1), height()));
}

// Neither hint depends on the caption: the windows give the button its size.
QSize AnswerRadioButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFontMetrics metrics(font());
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this)
        + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    const int height = qMax(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                            metrics.lineSpacing());
    return QSize(indicator + metrics.averageCharWidth() * 20, height);
}

QSize AnswerRadioButton::minimumSizeHint() const { return sizeHint(); }

bool AnswerRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void AnswerRadioButton::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the indicator is left to the style; the caption is drawn by WrappedText, which wraps
    // and elides it.
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    const QRect room = TextRect();
    painter.setPen(palette().color(foregroundRole()));
    text_.Draw(painter, room, event->rect(), true);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = room;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void AnswerRadioButton::resizeEvent(QResizeEvent* event)
{
    QRadioButton::resizeEvent(event);
    // A new size can change whether the caption fits, and with it the tooltip.
    Refresh();
}

void AnswerRadioButton::changeEvent(QEvent* event)
{
    QRadioButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // Each of these can change the font or the room beside the indicator, so the fit is judged
        // again, after the base class has handled the event.
        Refresh();
        break;
    default:
        break;
    }
}

}  // namespace player
