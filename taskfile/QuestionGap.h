// What a question lacks for the task file to hold it as a whole block: the
// one rule by which the authoring windows' "Готово" and the import of
// questions from a text refuse a question that would be written in part, and
// the import of another program's bank skips it.
//
// The writers write a line for each part of a question that is there and
// none for a part left empty, and a knowledge check's empty expected answer
// as an empty line, which every reader skips. A block short of a line leaves
// its own question without what it lacks and puts every question after it
// out of step, since readers find the questions by position alone. So a
// question needs every part, or none: a slot left wholly empty writes
// nothing and is no gap.
//
// Only whether a text is empty counts, so the texts may be in any encoding.
#pragma once

#include <array>
#include <string_view>

namespace taskfile {

enum class QuestionPart {
    None,      // nothing lacking
    Text,      // the question's text
    Answer,    // one of a test's four answers
    Mark,      // a test's mark of the correct answer
    Expected,  // a knowledge check's expected answer
};

struct QuestionGap {
    QuestionPart part = QuestionPart::None;
    int answer = -1;  // for an Answer gap, the answer 0 to 3 (а to г)

    explicit operator bool() const { return part != QuestionPart::None; }
    bool operator==(const QuestionGap&) const = default;
};

// A test's question as it is being written: its text, its answers а to г
// and the answer marked correct, -1 for none.
struct TestSlot {
    std::string_view text;
    std::array<std::string_view, 4> answers;
    int mark = -1;
};

// A knowledge check's question as it is being written.
struct CheckSlot {
    std::string_view text;
    std::string_view expected;
};

// Whether the slot holds nothing at all, and so writes no line.
bool IsEmptySlot(const TestSlot& slot);
bool IsEmptySlot(const CheckSlot& slot);

// The first part the slot lacks, in the order its block's lines stand: the
// text, the answers а to г, the mark; the text, the expected answer. No gap
// for a whole slot, nor for a wholly empty one.
QuestionGap FirstGap(const TestSlot& slot);
QuestionGap FirstGap(const CheckSlot& slot);

// The same for a question an import found in a file, which is no empty slot
// of an authoring window but lines that hold nothing: a question of empty
// parts alone lacks its text.
QuestionGap FirstGapOfFound(const TestSlot& slot);
QuestionGap FirstGapOfFound(const CheckSlot& slot);

}  // namespace taskfile
