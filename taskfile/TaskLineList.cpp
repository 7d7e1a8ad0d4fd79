/*
 * Gathers body lines or plain bytes into one text and hands out views into it, which a later
 * append can invalidate.
 */
#include "TaskLineList.h"

#include "InOutError.h"
#include "TaskFileReader.h"

#include <cerrno>
#include <new>

namespace taskfile {

void TaskLineList::AppendBodyLines(TaskFileReader& reader)
{
    ReadUnscrambledBody(reader, text_, ends_);
}

bool TaskLineList::AppendBodyPart(TaskFileReader& reader, std::size_t bytes)
{
    return ReadUnscrambledBodyPart(reader, text_, ends_, bytes);
}

void TaskLineList::Append(std::string_view bytes)
{
    text_ += bytes;
    EndEntry();
}

void TaskLineList::EndEntry()
{
    try {
        // Appending "ab" and then "cde" to an empty list records ends 2 and 5.
        ends_.push_back(text_.size());
    } catch (const std::bad_alloc&) {
        files::RaiseInOutError(ENOMEM);
    }
}

std::string_view TaskLineList::Bytes(int index) const
{
    // Negative indexes must be refused before the cast to an unsigned type.
    if (index < 0 || index >= static_cast<int>(ends_.size()))
        return {};
    return GatheredLine(text_, ends_, static_cast<std::size_t>(index));
}

}  // namespace taskfile
