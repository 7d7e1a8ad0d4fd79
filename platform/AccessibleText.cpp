/*
 * Finds the character, word or sentence around an offset by stepping a QTextBoundaryFinder. Only
 * boundaries that start or end an item count, plus both ends of the text, where each walk has to
 * stop. The finder first settles at or before the offset, and the side then decides how it moves
 * on.
 */
#include "AccessibleText.h"

#include <QTextBoundaryFinder>

namespace platform {

QString TextItemNear(const QString& text, int offset, QAccessible::TextBoundaryType type, ItemSide side,
                     int* start, int* end)
{
    const int length = int(text.size());
    *start = *end = -1;
    if (offset < 0 || offset > length)
        return {};
    QTextBoundaryFinder::BoundaryType items;
    switch (type) {
    case QAccessible::CharBoundary:
        items = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        items = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        items = QTextBoundaryFinder::Sentence;
        break;
    default:
        *start = 0;
        *end = length;
        return text;
    }
    QTextBoundaryFinder finder(items, text);
    const auto atItem = [&] {
        const qsizetype at = finder.position();
        return at == 0 || at == length
            || (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
    };
    const auto back = [&] {
        do
            finder.toPreviousBoundary();
        while (!atItem());
    };
    const auto on = [&] {
        do
            finder.toNextBoundary();
        while (!atItem());
    };
    // From the last item boundary at or before `offset`: the item ending
    // there, the one starting there, or the one after that.
    finder.setPosition(offset);
    while (!atItem())
        finder.toPreviousBoundary();
    int from = int(finder.position());
    if (side == ItemSide::Before) {
        // Stepping back from 0 would put the finder at -1, where atItem never holds, and the loop
        // in back() would not end.
        if (from == 0)
            return {};
        const int to = from;
        back();
        from = int(finder.position());
        *start = from;
        *end = to;
        return text.mid(from, to - from);
    }
    // In "ab cd" with words and offset 1, `from` is 0: At gives 0 to 2, "ab", and After moves on
    // to 2 and gives the space, 2 to 3.
    if (side == ItemSide::After) {
        if (from == length)
            return {};
        on();
        from = int(finder.position());
    }
    // Reached with At on the end of the text, or with After when the item at the offset was the
    // last.
    if (from == length)
        return {};
    on();
    *start = from;
    *end = int(finder.position());
    return text.mid(*start, *end - *start);
}

}  // namespace platform
