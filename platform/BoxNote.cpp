/*
 * Keeps one label per window and moves it to whichever text box needs it. Show ties the label to
 * the box with an event filter, sizes and places it, and starts the timer; the timer or the filter
 * hides it again.
 */
#include "BoxNote.h"

#include <QFocusEvent>
#include <QPlainTextEdit>

#include <algorithm>

namespace platform {

BoxNote* BoxNote::Of(QWidget* window)
{
    // The window's list of children is the only record of its note; as the parent, the window also
    // deletes it.
    if (auto* note = window->findChild<BoxNote*>(QString(), Qt::FindDirectChildrenOnly))
        return note;
    return new BoxNote(window);
}

// Coloured as the desktop colours its tooltips; a click goes through to
// whatever it covers.
BoxNote::BoxNote(QWidget* window) : QLabel(window)
{
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(ShownMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void BoxNote::Show(QWidget* box, const QString& text)
{
    if (box_ != box) {
        // The pointer is null before the first note and after the former box was destroyed; then
        // there is no filter to take off.
        if (box_)
            box_->removeEventFilter(this);
        box_ = box;
        box->installEventFilter(this);
    }
    setText(text);
    // The size must be settled before Put, which reads the label's width and height.
    adjustSize();
    Put();
    show();
    raise();
    // Starting a running timer begins its interval anew, so a repeated note gets its full time.
    timer_.start();
}

void BoxNote::Put()
{
    QWidget* window = parentWidget();
    QPoint below = box_->mapTo(window, QPoint(0, box_->height()));
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box_.data()))
        below = memo->viewport()->mapTo(window, memo->cursorRect().bottomLeft() + QPoint(0, 2));
    // In a window 300 high, a note 20 high under a box from 270 to 295 would end at 315, so it
    // goes above, at 250.
    const int top = below.y() + height() <= window->height() ? below.y()
                                                            : box_->mapTo(window, QPoint(0, 0)).y() - height();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // note wider than the window starts at 0.
    const int left = std::clamp(below.x(), 0, std::max(0, window->width() - width()));
    move(left, std::max(0, top));
}

// A context menu takes the focus for a moment: its "Вставить" may be what
// the note is about.
bool BoxNote::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusLeft = event->type() == QEvent::FocusOut
                        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    if (watched == box_ && (focusLeft || event->type() == QEvent::Hide)) {
        timer_.stop();
        hide();
    }
    return QLabel::eventFilter(watched, event);
}

void ShowBoxNote(QWidget* box, const QString& text) { BoxNote::Of(box->window())->Show(box, text); }

}  // namespace platform
