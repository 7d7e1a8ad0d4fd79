// Saving any file safely. Every file the programs save goes through here:
// task files (TaskFileWriter is built on it), the results window's tables,
// the print window's PDF files.
//
// Saving never destroys the previous file, and keeps the file what it was:
// its owner, group, permission bits and other names.
//
// Where that holds, the bytes go to a new file in the target's folder that
// has no name there (or a short hidden one where the file system cannot do
// that); Close, once everything is written and on disk, renames it over the
// target and syncs the folder. That is so when the target is new,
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
// last link points to, created if missing; the links stay as they are. A
// link that someone else planted is not followed, wherever it stands in the
// path (a link to a folder included): one in a folder that is sticky and
// that others can write into (such as /tmp, or a class folder), owned
// neither by the user nor by the folder's owner; the system's own guard
// (fs.protected_symlinks) refuses the same links. The save then fails with
// "File access denied".
//
// On Windows (win/SafeFile_win.cpp) the new file is put in place by
// ReplaceFileW, which keeps the old file's attributes and access rights; a
// file that is read-only or open in another program without sharing is
// refused before anything is written. There is no guard of planted links to
// keep: only an administrator can make a symbolic link there, and a
// junction leads only to a folder.
//
// Every failure raises EInOutError ("File access denied" for a read-only
// target) and leaves an existing target exactly as it was, with no new entry
// in the folder. So does a writer destroyed before Close, and a killed
// process too where the file has no name, unless killed inside Close
// between naming the file and the rename. Only when syncing the folder after
// the rename fails is the error raised with the new file already in place,
// and only when the old contents of a file rewritten in place cannot be put
// back does the error carry the backup's path (KeptBackup()), the backup then
// staying where it is.
#pragma once

#include "FileBackup.h"

#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace files {

// Turns bytes in place, where they wait to be written.
using ByteChange = void (*)(std::span<char> bytes);

class SafeFileWriter {
public:
    SafeFileWriter();
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Starts a save of the file `path`: nothing of it changes until Close.
    void Create(const std::string& path);
    // Adds `bytes`; with `change`, as it turns them in the writer's own
    // buffer, so that a long text costs no copy of its own.
    void Write(std::string_view bytes, ByteChange change = nullptr);
    // Puts everything written in the file's place.
    void Close();

private:
#ifdef _WIN32
    // A temporary file beside the target, put in its place by ReplaceFileW,
    // which keeps the target's attributes and access rights.
    void OpenTemporary();
    void WriteOut();
    void PutInPlace();
    bool Replace();
    void MoveInPlace();
    [[noreturn]] void Fail(unsigned long error);
    void Abandon() noexcept;

    std::wstring target_;     // the target's system path, links followed
    bool exists_ = false;     // there is a file to replace
    std::wstring temporary_;  // the temporary file's system path, while there is one
    void* handle_;            // the temporary file's HANDLE, open while it is written
    std::string pending_;
#else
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
#endif
};

// What a save of a path would replace, so that the user can be asked first.
struct SaveTarget {
    bool exists = false;      // something has that name: a file, a folder or a link
    bool link = false;        // the name is a symbolic link
    std::string file;         // the file the save writes: the path itself, or for a
                              // link where its links lead, its folder resolved
    bool fileExists = false;  // that file is there
};

// What a save of `path` through SafeFileWriter would replace. Raises
// EInOutError ("File access denied") for a planted link, as the save would
// (never on Windows, which refuses none). There a link that leads nowhere,
// which the save replaces, is told as a file.
SaveTarget WhatSaveReplaces(const std::string& path);

// Saves `bytes` as the whole file at `path` through SafeFileWriter, with
// everything it promises: the old file stays as it was on any failure, with
// its owner, group, permission bits and other names.
inline void SaveFileSafely(const std::string& path, std::string_view bytes)
{
    SafeFileWriter writer;
    writer.Create(path);
    writer.Write(bytes);
    writer.Close();
}

}  // namespace files
