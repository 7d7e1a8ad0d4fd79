// How much the focus changes a control's picture: the pixels that turned to
// the highlight colour between its grab without the focus and with it.
#pragma once

#include <QColor>
#include <QImage>

inline int PixelsTurnedHighlight(const QImage& unfocused, const QImage& focused, const QColor& highlight)
{
    int turned = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixelColor(x, y) != unfocused.pixelColor(x, y) && focused.pixelColor(x, y) == highlight)
                ++turned;
    return turned;
}
