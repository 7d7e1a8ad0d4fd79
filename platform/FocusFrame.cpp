#include "FocusFrame.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>

#include <algorithm>

namespace platform {

namespace {
bool Focused(const QStyleOption* option) { return option && (option->state & QStyle::State_HasFocus); }

void DrawFrame(QPainter* painter, const QStyleOption* option)
{
    const int half = FocusFrameStyle::FrameWidth / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), FocusFrameStyle::FrameWidth,
                         Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(half, half, -half, -half));
    painter->restore();
}

// The text boxes of several lines, whose text would otherwise cover the
// inner half of the frame.
bool IsTextArea(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}
}  // namespace

FocusFrameStyle::FocusFrameStyle(const QString& baseStyle)
    : QProxyStyle(baseStyle.isEmpty() ? nullptr : QStyleFactory::create(baseStyle))
{
}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Controls that draw their own focus mark ask for this one: the player's
    // answers, the cells of a table.
    // Inside a button, check box or radio button the control's own frame
    // already shows it.
    if (element == PE_FrameFocusRect && framingControls_ == 0) {
        DrawFrame(painter, option);
        return;
    }
    // A line edit without a frame is part of another control, which shows the focus.
    if (element == PE_PanelLineEdit && Focused(option)) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->lineWidth > 0)
            DrawFrame(painter, option);
    }
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const bool framed = element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton
                     || element == CE_ShapedFrame;
    framingControls_ += framed ? 1 : 0;
    QProxyStyle::drawControl(element, option, painter, widget);
    framingControls_ -= framed ? 1 : 0;
    if (framed && Focused(option))
        DrawFrame(painter, option);
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ComboBox || control == CC_SpinBox) && Focused(option))
        DrawFrame(painter, option);
}

int FocusFrameStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int width = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_DefaultFrameWidth && IsTextArea(widget))
        return std::max(width, FrameWidth);
    return width;
}

void UseFocusFrameStyle()
{
    if (dynamic_cast<FocusFrameStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FocusFrameStyle(QApplication::style()->name()));
}

}  // namespace platform
