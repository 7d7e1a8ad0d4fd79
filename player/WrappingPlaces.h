// Fixed-size places for task texts of any length. A window never grows from
// a text: a long text wraps inside its place (a long word breaks anywhere),
// and what does not fit stays readable, by scrolling the question place or
// in the tooltip of an answer or a review cell.
//
// Showing stays fast for any length: a place lays out at most a generous
// number of characters and ends a longer text with "…". The text itself goes
// in verbatim (VerbatimText.h).
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QTextLayout>

#include <array>

class QScrollArea;

namespace player {

// At most this many characters of a question are shown (about 25 pages of
// the question place); showing one takes some tens of milliseconds at most.
constexpr int QuestionShownLimit = 100000;
// At most this many characters of an answer or a review cell are laid out
// or put into a tooltip: far more than any answer that a person reads.
constexpr int LongTextShownLimit = 2000;

// A plain-text tooltip that wraps: `shown` (line breaks as '\n') cut to
// LongTextShownLimit, as rich text escaping every character.
QString WrappedToolTip(const QString& shown);

// A plain text laid out in lines of a given width. Lines break at word
// boundaries, a word wider than the line anywhere; '\n' breaks a line.
class WrappedText {
public:
    // No-op when nothing changed.
    void Set(const QString& shown, const QFont& font, Qt::Alignment alignment);
    const QString& Text() const { return shown_; }

    int HeightForWidth(int width) const;
    bool Fits(const QSize& size) const { return HeightForWidth(size.width()) <= size.height(); }

    // Draws the lines that meet `exposed` in `rect`: vertically centred when
    // the text fits, from the top otherwise. With `elide`, a text taller
    // than `rect` ends in "…" on the last line that fits.
    void Draw(QPainter& painter, const QRect& rect, const QRect& exposed, bool elide) const;

private:
    // The text laid out at one width.
    struct Laid {
        QTextLayout layout;
        int width = 0;  // 0: not laid out
        int height = 0;
    };
    // Lays out at `width`, unless one of the two last layouts has it: a
    // place that scrolls asks for its width with and without a scroll bar.
    const Laid& Layout(int width) const;

    bool set_ = false;
    QString shown_;
    QFont font_;
    Qt::Alignment alignment_;
    mutable std::array<Laid, 2> laid_;
    mutable std::size_t current_ = 0;
};

// A label whose text wraps in its width, also inside a word, laying out only
// when its text, font or width changes and drawing only its exposed lines.
// It stays a QLabel: its text() is what it shows, and its accessible name.
class WrappingLabel : public QLabel {
public:
    explicit WrappingLabel(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const WrappedText& Text() const;

    mutable WrappedText text_;
};

// Puts `label` into a fixed-size, framed place that scrolls up and down when
// the label's text is taller than the place. Returns the place.
QScrollArea* ScrollingPlace(WrappingLabel* label, const QSize& size, QWidget* parent);

// A radio button whose caption wraps beside its indicator inside the
// button's fixed size; a caption that does not fit ends in "…" and is shown
// whole in the tooltip. A click anywhere on the button selects it. Its text()
// and accessible name stay the whole caption.
class AnswerRadioButton : public QRadioButton {
public:
    explicit AnswerRadioButton(QWidget* parent = nullptr);

    // Sets the caption the way SetCaption (VerbatimText.h) does.
    void SetAnswer(const QString& text);
    // Whether the caption is shown whole in the button itself.
    bool ShowsWholeCaption() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect TextRect() const;
    void Refresh();

    QString shown_;  // the caption as displayed, whole
    WrappedText text_;
};

}  // namespace player
