// How screen readers read a text by characters, words and sentences, shared
// by every text interface the programs give them.
#pragma once

#include <QAccessible>
#include <QString>

namespace platform {

// Which text item a screen reader asks for, as seen from an offset: the one
// before the item at it, the item at it (the one starting there, on a
// boundary), or the one after; what Qt's textBeforeOffset, textAtOffset and
// textAfterOffset ask.
enum class ItemSide { Before, At, After };

// The character, word or sentence on `side` of `offset` in `text`, and where
// it starts and ends; none (-1, -1) before the first or after the last.
// Items are the spans between Qt's item boundaries (QTextBoundaryFinder's
// starts and ends of items; the text's ends too), so for words the spaces
// and signs between two words are an item as well. Any other boundary
// (line, paragraph, none) is the whole text. This is Qt's own
// reading (QAccessibleTextInterface) as its code means it: Qt 6.4's gives
// wrong ends near either end of the text, and for the word or sentence at
// the end of the text never returns.
QString TextItemNear(const QString& text, int offset, QAccessible::TextBoundaryType type, ItemSide side,
                     int* start, int* end);

}  // namespace platform
