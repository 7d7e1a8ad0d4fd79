// A copy of a file's contents in the user's own cache folder, kept while the
// file is rewritten in place, so that a failed rewrite can put them back.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace files {

// `count` random letters or digits, for names of files of our own.
std::string RandomSymbols(std::mt19937& random, int count);

// Writes all of `bytes` at the descriptor's offset; false with errno set if
// the system refuses.
bool WriteAll(int fd, std::string_view bytes);

// Syncs a folder's entries; false with errno set if that fails. File
// systems that cannot sync folders count as synced.
bool SyncFolder(int folderFd);

// The folder to make files in, opened for *at calls, or -1 with errno set.
// `syncable` tells whether SyncFolder can sync it: a folder one may write in
// but not list is opened all the same (O_PATH), and cannot be synced.
int OpenWorkFolder(const std::string& folder, bool& syncable);

// The name through which an open file, even one without a name, can be
// linked (linkat with AT_SYMLINK_FOLLOW): /proc's own name of the descriptor.
std::string ProcPath(int fd);
// Whether ProcPath leads to the open file itself: false where /proc is not
// mounted or is something else.
bool ProcShowsFile(int fd);

// A new file without a name in the folder `folderFd`, open for writing, or -1
// with errno set. It vanishes with the process, however it ends; it is opened
// only where the file system offers it and ProcPath can link it in.
int OpenUnnamedFile(int folderFd, mode_t mode);

// "$XDG_CACHE_HOME/lompar", by default "~/.cache/lompar"; empty when there is
// no home folder to put it in.
std::string BackupFolder();

class FileBackup {
public:
    FileBackup() = default;
    ~FileBackup() { Discard(); }
    FileBackup(const FileBackup&) = delete;
    FileBackup& operator=(const FileBackup&) = delete;

    // Copies everything the open file `fd` holds, without moving its offset,
    // into a new file of BackupFolder() named after `name`, and syncs the copy
    // and its folder. False with errno set, and no copy left, on failure.
    bool Make(int fd, const std::string& name, std::mt19937& random);
    // Writes the copy back over `fd`, cuts it to its old length and syncs it.
    bool RestoreInto(int fd) noexcept;
    // Removes the copy.
    void Discard() noexcept;
    // Leaves the copy where it is, no longer owned, and gives its path.
    std::string Keep() noexcept;
    bool Active() const { return fd_ >= 0; }

private:
    int folderFd_ = -1;
    int fd_ = -1;
    std::string name_;  // in the backup folder
    std::string path_;
    off_t size_ = 0;
    void Close() noexcept;
};

}  // namespace files
