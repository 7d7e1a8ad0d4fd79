#include "TaskLineList.h"

#include "Encoding.h"
#include "InOutError.h"
#include "TaskFile.h"
#include "TaskFileReader.h"

#include <cerrno>
#include <new>

// The new lines are unscrambled together once read: one pass over a block is
// far quicker than one per line.
void TaskLineList::AppendBodyLines(taskfile::TaskFileReader& reader)
{
    const std::size_t start = text_.size();
    try {
        reader.AppendBodyLines(text_, ends_);
    } catch (...) {
        text_.resize(StoredBytes());  // a line cut short by an error is not stored
        taskfile::UnscrambleInPlace(std::span(text_).subspan(start));
        throw;
    }
    taskfile::UnscrambleInPlace(std::span(text_).subspan(start));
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

void TaskLineList::Reserve(std::size_t bytes)
{
    try {
        text_.reserve(text_.size() + bytes);
    } catch (const std::exception&) {
        // The lines may still fit as they come; reading reports it if not.
    }
}

std::string_view TaskLineList::Bytes(int index) const
{
    if (index < 0 || index >= static_cast<int>(ends_.size()))
        return {};
    const auto entry = static_cast<std::size_t>(index);
    const std::size_t start = entry == 0 ? 0 : ends_[entry - 1];
    return std::string_view(text_).substr(start, ends_[entry] - start);
}

QString TaskLineList::Get(int index) const { return platform::FromCp1251(Bytes(index)); }
