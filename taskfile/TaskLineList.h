// The unscrambled body lines of a task file, indexed from 0: entry 0 the kind
// marker, entry 1 the password line, then the question blocks.
//
// Behind the last stored line there is always one empty entry, and any index
// beyond the end reads as empty: readers find the end of the task at the
// first empty entry where a question would begin. Entries are kept whole,
// whatever their length and whatever they hold (line breaks, NUL).
//
// The lines stay Windows-1251 bytes, one after another in one block of memory
// with a table of where each ends: a task file loads at the speed of reading
// it, in little more memory than its size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace taskfile {

class TaskFileReader;

class TaskLineList {
public:
    // Reads every remaining body line of `reader`, unscrambled, into the
    // list: each line goes into the trailing empty entry and adds a new empty
    // entry behind it. The lines read before an error stay stored.
    void AppendBodyLines(TaskFileReader& reader);
    // The same for the next part of the body only, stopping once about
    // `bytes` more are stored, possibly inside a line, which the next call
    // goes on with (ReadUnscrambledBodyPart); false once the body has ended.
    // Count() and Bytes() tell only of the lines completed so far.
    bool AppendBodyPart(TaskFileReader& reader, std::size_t bytes);
    // Stores `bytes` (already plain) the same way.
    void Append(std::string_view bytes);

    std::string_view Bytes(int index) const;
    bool IsEmpty(int index) const { return Bytes(index).empty(); }
    // The stored lines and the trailing empty entry.
    int Count() const { return static_cast<int>(ends_.size()) + 1; }

private:
    void EndEntry();

    std::string text_;
    std::vector<std::size_t> ends_;  // where each stored line ends in text_
};

}  // namespace taskfile
