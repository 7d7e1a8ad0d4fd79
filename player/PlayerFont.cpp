/*
 * Builds the bold serif font; the style hint steers Qt's choice when no family called "serif" is
 * found.
 */
#include "PlayerFont.h"

#include <QString>

namespace player {

QFont BoldSerifFont(int pointSize)
{
    QFont font(QStringLiteral("serif"), pointSize, QFont::Bold);
    font.setStyleHint(QFont::Serif);
    return font;
}

}  // namespace player
