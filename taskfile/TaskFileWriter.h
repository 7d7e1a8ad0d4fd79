// Writes a task file line by line, every line ending with CR LF.
//
// Saving never destroys the previous file. The lines go to a new file in the
// target's folder that has no name there (or a short hidden one where the
// file system cannot do that); CloseTaskFile, once everything is written and
// on disk, renames it over the target and syncs the folder. The new file
// keeps an existing target's permission bits. A path naming a symbolic link,
// or a chain of them, saves into the file the last link points to, created if
// missing; the links stay as they are.
//
// Every failure raises EInOutError ("File access denied" for a read-only
// target) and leaves an existing target exactly as it was, with no new entry
// in the folder. So does a writer destroyed before CloseTaskFile, and a killed
// process too where the file has no name, unless killed inside CloseTaskFile
// between naming the file and the rename. Only when syncing the folder after
// the rename fails is the error raised with the new file already in place.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace taskfile {

class TaskFileWriter {
public:
    TaskFileWriter();
    ~TaskFileWriter();
    TaskFileWriter(const TaskFileWriter&) = delete;
    TaskFileWriter& operator=(const TaskFileWriter&) = delete;

    void CreateTaskFile(const std::string& path);
    void WritePlainLine(const std::string& text);
    // Ten lines of ten characters drawn uniformly from the codes 32 to 225.
    void WriteFillerLines();
    void WriteScrambledLine(const std::string& text);
    // Bytes as they are, with no line end added: for files that are not task
    // files but are saved the same safe way.
    void WriteBytes(std::string_view bytes);
    void CloseTaskFile();

private:
    void OpenFolder(const std::string& folder);
    bool OpenUnnamedFile(mode_t mode);
    void OpenNamedFile(mode_t mode);
    void LinkUnnamedFile();
    void ClaimTemporaryName(const std::function<bool(const std::string&)>& create);
    std::string NewTemporaryName();
    void Append(std::string_view bytes);
    void WriteOut();
    [[noreturn]] void Fail(int errorCode);
    void Abandon();

    int folderFd_ = -1;      // the target's folder; *at calls are relative to it
    bool folderSyncable_ = false;
    std::string name_;       // the target's name inside that folder
    int fd_ = -1;
    bool unnamed_ = false;   // fd_ is an O_TMPFILE file not yet linked
    std::string temporary_;  // the temporary file's name in the folder, if it has one
    std::string pending_;
    std::mt19937 random_;
};

// Saves `bytes` as the whole file at `path` through TaskFileWriter, with
// everything it promises: the old file stays as it was on any failure.
void SaveFileSafely(const std::string& path, std::string_view bytes);

}  // namespace taskfile
