/*
 * Keeps the lines end to end in text_, with only their end offsets in ends_. A line starts where
 * the one before it ends, so bytes must reach text_ before EndEntry records the new size.
 */
#include "TaskLineList.h"

#include "Encoding.h"
#include "InOutError.h"
#include "TaskFile.h"
#include "TaskFileReader.h"

#include <cerrno>
#include <new>

void TaskLineList::AppendBodyLines(taskfile::TaskFileReader& reader)
{
    taskfile::ReadUnscrambledBody(reader, text_, ends_);
}

void TaskLineList::Append(std::string_view bytes)
{
    text_ += bytes;
    EndEntry();
}

void TaskLineList::EndEntry()
{
    try {
        ends_.push_back(text_.size());
    } catch (const std::bad_alloc&) {
        taskfile::RaiseInOutError(ENOMEM);
    }
}

std::string_view TaskLineList::Bytes(int index) const
{
    if (index < 0 || index >= static_cast<int>(ends_.size()))
        return {};
    const auto entry = static_cast<std::size_t>(index);
    // After storing "ab" and "cde", ends_ is {2, 5}: entry 1 starts at 2 and is 3 bytes long.
    const std::size_t start = entry == 0 ? 0 : ends_[entry - 1];
    return std::string_view(text_).substr(start, ends_[entry] - start);
}

QString TaskLineList::Get(int index) const { return platform::FromCp1251(Bytes(index)); }

QString TaskLineList::Shown(int index, qsizetype limit) const
{
    return platform::FromCp1251Cut(Bytes(index), limit);
}
