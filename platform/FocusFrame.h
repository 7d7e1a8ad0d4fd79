// A focus that can be seen at a glance: the control that has the keyboard
// (a button, check box, radio button, text box or list) is framed two pixels
// wide in the highlight colour, however the focus came to it. The style
// underneath draws the rest as it always has; left alone it marks the focus
// with a thin line, or, for a focus set by the program rather than by Tab,
// not at all.
#pragma once

#include <QProxyStyle>

namespace platform {

class FocusFrameStyle : public QProxyStyle {
public:
    // Over the style named `baseStyle`, the application's own when empty.
    explicit FocusFrameStyle(const QString& baseStyle = QString());

    static constexpr int FrameWidth = 2;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    // How many controls that get the frame round them whole are being drawn.
    mutable int framingControls_ = 0;
};

// Puts FocusFrameStyle over the application's style, once.
void UseFocusFrameStyle();

}  // namespace platform
