// Reading a results journal folder: every student can write into it, so it
// is read as a flood of names may have made it, in steps a window can run
// between its events, up to stated bounds.
//
// Only names are looked at until one is a record's (IsResultFileName): a
// table saved there, a file being written under a hidden name and anything
// else is neither opened nor counted. A file under a record's name is read
// only when it is a regular file of at most LargestRecordFile bytes, opened
// through the open folder by that very name (files::FolderEntries), and
// counts as a record when ParseResultRecord takes it; otherwise it is
// skipped. Hard links cost a student no room, so every name of one file
// (the same identity on the open file) counts once, as the first name read.
//
// The bounds (FolderBounds): so many names looked at, so many records kept
// and so many bytes read; past any of them the names left
// are only counted, up to a bound of their own, as what was left unread.
#pragma once

#include "ResultRecord.h"

#include "FolderEntries.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace journal {

// A record is a few kilobytes, 225 long typed answers well under this; a
// bigger file is not read at all.
constexpr std::size_t LargestRecordFile = 1024 * 1024;

// Measured on a 2-core machine (README, Benchmarks).
struct FolderBounds {
    // Names a reading looks at: a class writes a few thousand records a
    // year, and a million other names are looked at in about a second.
    std::size_t mostEntries = 1'000'000;
    // Records kept: a class's records of a few years. The results window
    // fills its table in one piece, about 80 ms for 5,000 records (390 ms
    // for 20,000, 4.6 s and 0.7 GB for 100,000).
    std::size_t mostRecords = 5'000;
    // The bytes of the files read under records' names, records or not: a
    // real record is 1 to 3 KB, but a student can make every file nearly
    // LargestRecordFile long.
    std::size_t mostBytesRead = 64 * 1024 * 1024;
    // Names past a bound counted as unread, without memory; past this many,
    // "more than".
    std::size_t mostCounted = 10'000'000;
};

struct FolderRecord {
    ResultRecord record;
    std::string fileName;
    files::FileOwner owner;  // of the open file read
};

class JournalFolderReading {
public:
    // Opens `folder` (EInOutError when it cannot be opened or is no folder).
    JournalFolderReading(const std::string& folder, files::LastLink link, FolderBounds bounds = {});
    JournalFolderReading(const JournalFolderReading&) = delete;
    JournalFolderReading& operator=(const JournalFolderReading&) = delete;
    ~JournalFolderReading();

    // Reads on for at most `entries` names, and stops sooner once `timeUp`
    // says so (asked after each name); at least one name either way. False
    // once the reading is over: every name read, or a bound reached and the
    // names left counted. A folder that cannot be read on ends the reading
    // there, with what was read.
    bool Step(std::size_t entries, const std::function<bool()>& timeUp = {});
    bool IsOver() const { return over_; }

    // The records in the order their names came, each file once.
    const std::vector<FolderRecord>& Records() const { return records_; }
    std::vector<FolderRecord> TakeRecords() { return std::move(records_); }
    // Files under a record's name that hold no record, or could not be read
    // as one: links, FIFOs, devices, folders, larger files, anything else.
    std::size_t Skipped() const { return skipped_; }
    // Names looked at so far.
    std::size_t Examined() const { return examined_; }
    // Names left unread once a bound was reached; 0 when none was.
    std::size_t Unread() const { return unread_; }
    // Whether there were more unread names than `mostCounted`.
    bool MoreUnread() const { return moreUnread_; }

private:
    bool Bounded() const;
    void Examine(const std::string& name);
    void ReadRecordFile(const std::string& name);

    std::unique_ptr<files::FolderEntries> entries_;
    FolderBounds bounds_;
    std::vector<FolderRecord> records_;
    std::set<files::FileIdentity> seen_;  // of every file opened
    std::size_t bytesRead_ = 0;
    std::size_t skipped_ = 0;
    std::size_t examined_ = 0;
    std::size_t unread_ = 0;
    bool moreUnread_ = false;
    bool over_ = false;
};

}  // namespace journal
