// Writes a task file line by line, every line ending with CR LF.
//
// Saving never destroys the previous file, and keeps the file what it was:
// its owner, group, permission bits and other names.
//
// Where that holds, the lines go to a new file in the target's folder that
// has no name there (or a short hidden one where the file system cannot do
// that); CloseTaskFile, once everything is written and on disk, renames it
// over the target and syncs the folder. That is so when the target is new,
// or when the folder takes new names, the target has one name only, no
// extended attributes of its own, and the new file can be given the old
// one's owner, group and permission bits.
//
// Otherwise (a folder that takes no new names, a file of another account, a
// hard-linked file) the file is rewritten in place: its old contents are first
// copied to a backup in the user's cache folder (BackupFolder()), synced;
// a failure puts them back from there, and a finished save removes the copy.
// A process killed in the middle of such a save leaves the copy behind.
//
// A path naming a symbolic link, or a chain of them, saves into the file the
// last link points to, created if missing; the links stay as they are.
//
// Every failure raises EInOutError ("File access denied" for a read-only
// target) and leaves an existing target exactly as it was, with no new entry
// in the folder. So does a writer destroyed before CloseTaskFile, and a killed
// process too where the file has no name, unless killed inside CloseTaskFile
// between naming the file and the rename. Only when syncing the folder after
// the rename fails is the error raised with the new file already in place,
// and only when the old contents of a file rewritten in place cannot be put
// back does the error carry the backup's path (KeptBackup()), the backup then
// staying where it is.
#pragma once

#include "FileBackup.h"

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace taskfile {

class TaskFileWriter {
public:
    TaskFileWriter();
    ~TaskFileWriter();
    TaskFileWriter(const TaskFileWriter&) = delete;
    TaskFileWriter& operator=(const TaskFileWriter&) = delete;

    void CreateTaskFile(const std::string& path);
    void WritePlainLine(std::string_view text);
    // Ten lines of ten characters drawn uniformly from the codes 32 to 225.
    void WriteFillerLines();
    void WriteScrambledLine(std::string_view text);
    // Bytes as they are, with no line end added: for files that are not task
    // files but are saved the same safe way.
    void WriteBytes(std::string_view bytes);
    void CloseTaskFile();

private:
    void OpenFolder(const std::string& folder);
    bool OpenNewFile(mode_t mode);
    bool OpenNewFileAs(const struct stat& old);
    bool OpenUnnamedFile(mode_t mode);
    bool OpenNamedFile(mode_t mode);
    bool TakeIdentity(const struct stat& old);
    void DropNewFile();
    void OpenInPlace();
    void CloseInPlace();
    void LinkUnnamedFile();
    bool ClaimTemporaryName(const std::function<bool(const std::string&)>& create);
    std::string NewTemporaryName();
    void Append(std::string_view bytes);
    void WriteOut();
    [[noreturn]] void Fail(int errorCode);
    std::string Abandon();

    int folderFd_ = -1;      // the target's folder; *at calls are relative to it
    bool folderSyncable_ = false;
    std::string name_;       // the target's name inside that folder
    int fd_ = -1;
    bool unnamed_ = false;   // fd_ is an O_TMPFILE file not yet linked
    std::string temporary_;  // the temporary file's name in the folder, if it has one
    std::string pending_;
    bool inPlace_ = false;   // fd_ is the target itself, its old contents in backup_
    bool touched_ = false;   // the target has been written to
    off_t written_ = 0;      // bytes written to fd_
    FileBackup backup_;
    std::mt19937 random_;
};

// Saves `bytes` as the whole file at `path` through TaskFileWriter, with
// everything it promises: the old file stays as it was on any failure, with
// its owner, group, permission bits and other names.
void SaveFileSafely(const std::string& path, std::string_view bytes);

}  // namespace taskfile
