#include "JournalFolder.h"

#include <algorithm>
#include <utility>

namespace journal {

JournalFolderReading::JournalFolderReading(const std::string& folder, files::LastLink link, FolderBounds bounds)
    : entries_(std::make_unique<files::FolderEntries>(folder, link)), bounds_(bounds)
{
}

JournalFolderReading::~JournalFolderReading() = default;

bool JournalFolderReading::Bounded() const
{
    return examined_ >= bounds_.mostEntries || records_.size() >= bounds_.mostRecords
        || bytesRead_ >= bounds_.mostBytesRead;
}

bool JournalFolderReading::Step(std::size_t entries, const std::function<bool()>& timeUp)
{
    for (std::size_t done = 0; !over_ && done < std::max<std::size_t>(entries, 1); ++done) {
        std::optional<std::string> name;
        try {
            name = entries_->NextName();
        } catch (const files::EInOutError&) {
            // What was read stands; the rest cannot be told.
        }
        if (!name) {
            over_ = true;
            entries_.reset();
        } else if (!Bounded()) {
            Examine(*name);
        } else if (unread_ < bounds_.mostCounted) {
            ++unread_;
        } else {
            moreUnread_ = true;
            over_ = true;
            entries_.reset();
        }
        if (timeUp && timeUp())
            break;
    }
    return !over_;
}

void JournalFolderReading::Examine(const std::string& name)
{
    ++examined_;
    if (IsResultFileName(name))
        ReadRecordFile(name);
}

// A file read once under one name is not read again under another: not to
// count it twice, and not to read a large one a million times.
void JournalFolderReading::ReadRecordFile(const std::string& name)
{
    try {
        files::FolderFile file = entries_->OpenFile(name);
        if (!seen_.insert(file.Identity()).second)
            return;
        const std::string bytes = file.Read(LargestRecordFile);
        bytesRead_ += bytes.size();
        if (auto record = ParseResultRecord(bytes)) {
            records_.push_back({std::move(*record), name, file.Owner()});
            return;
        }
    } catch (const files::EInOutError&) {
    }
    ++skipped_;
}

}  // namespace journal
