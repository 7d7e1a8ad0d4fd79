// SafeFileWriter on Windows. The bytes go to a new file in the target's
// folder under a short temporary name, made with CREATE_NEW (never over
// anything, never through a link). Close flushes it to disk and puts it in
// the target's place: ReplaceFileW over an existing file, which keeps the
// old file's attributes, access rights, creation time and streams, or
// MoveFileExW with write-through for a new one. Any failure deletes the
// temporary file and leaves the target as it was.
//
// A target that is read-only, open in another program without sharing, a
// folder or a device is refused in Create, before anything is written.
#include "SafeFile.h"

#include "InOutError.h"
#include "WinFile.h"

#include <cerrno>

namespace files {

namespace {
constexpr std::size_t FlushThreshold = 64 * 1024;
// Random temporary names tried before giving up.
constexpr int NameAttempts = 100;

HANDLE AsHandle(void* handle) { return static_cast<HANDLE>(handle); }

// The path of the file a link (or a chain of them) leads to; the path
// itself when it names no link or nothing at all.
std::wstring FollowLinks(const std::wstring& path, bool& exists)
{
    win::Handle handle = win::OpenExisting(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
    exists = handle.Valid();
    if (!exists) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return path;
        win::RaiseError(error);
    }
    win::Kind kind {};
    if (!win::KindOf(handle.Get(), kind))
        win::RaiseLastError();
    if (kind == win::Kind::Folder)
        RaiseInOutError(EISDIR);
    if (kind != win::Kind::RegularFile)
        RaiseInOutError(EACCES);
    const std::wstring final = win::FinalPath(handle.Get());
    return final.empty() ? path : final;
}

// Raises the error that keeps the save from replacing the file: read-only,
// another program's handle without sharing, no right to write.
void CheckWritable(const std::wstring& path)
{
    win::Handle handle = win::OpenExisting(path, GENERIC_WRITE);
    if (!handle.Valid())
        win::RaiseLastError();
}
}  // namespace

SafeFileWriter::SafeFileWriter() : handle_(INVALID_HANDLE_VALUE) {}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

void SafeFileWriter::Create(const std::string& path)
{
    Abandon();
    const std::wstring systemPath = win::SystemPath(path);
    if (win::IsDevicePath(systemPath))
        RaiseInOutError(EACCES);
    target_ = FollowLinks(systemPath, exists_);
    if (exists_)
        CheckWritable(target_);
    OpenTemporary();
}

void SafeFileWriter::OpenTemporary()
{
    const std::wstring folder = win::FolderOf(target_);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::wstring name = folder + L"\\.tsk" + win::RandomSymbols(8);
        const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                            CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                            nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = handle;
            temporary_ = name;
            return;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            Fail(error);
    }
    Fail(ERROR_FILE_EXISTS);
}

void SafeFileWriter::Write(std::string_view bytes, ByteChange change)
{
    if (handle_ == INVALID_HANDLE_VALUE)
        RaiseInOutError(EBADF);
    const std::size_t start = pending_.size();
    pending_ += bytes;
    if (change != nullptr)
        change(std::span(pending_).subspan(start));
    if (pending_.size() >= FlushThreshold)
        WriteOut();
}

void SafeFileWriter::WriteOut()
{
    if (!win::WriteAll(AsHandle(handle_), pending_.data(), pending_.size()))
        Fail(::GetLastError());
    pending_.clear();
}

void SafeFileWriter::Close()
{
    if (handle_ == INVALID_HANDLE_VALUE)
        RaiseInOutError(EBADF);
    WriteOut();
    if (!::FlushFileBuffers(AsHandle(handle_)))
        Fail(::GetLastError());
    const HANDLE handle = AsHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle))
        Fail(::GetLastError());
    PutInPlace();
    temporary_.clear();
    Abandon();
}

// The temporary file takes the target's name, and the old file's attributes
// (hidden, archive, not indexed, ...). A target that appeared since Create
// is replaced as one that was there from the start.
void SafeFileWriter::PutInPlace()
{
    const DWORD attributes = exists_ ? ::GetFileAttributesW(target_.c_str()) : INVALID_FILE_ATTRIBUTES;
    if (!exists_ || !Replace())
        MoveInPlace();
    if (attributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesW(target_.c_str(), attributes);
}

// ReplaceFileW keeps the old file's access rights, creation time and
// streams. False where it cannot be used (the target has gone, or the
// system does not take the path) and a plain rename has to do.
bool SafeFileWriter::Replace()
{
    if (::ReplaceFileW(target_.c_str(), temporary_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr))
        return true;
    const DWORD error = ::GetLastError();
    switch (error) {
    // The old file is held: it is still in place under its name, untouched.
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        Fail(ERROR_ACCESS_DENIED);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        Fail(error);
    default:
        return false;
    }
}

void SafeFileWriter::MoveInPlace()
{
    if (!::MoveFileExW(temporary_.c_str(), target_.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Fail(::GetLastError());
}

void SafeFileWriter::Fail(unsigned long error)
{
    Abandon();
    win::RaiseError(error);
}

// Drops an unfinished save: the temporary file goes, the target stays.
void SafeFileWriter::Abandon() noexcept
{
    if (handle_ != INVALID_HANDLE_VALUE) {
        FILE_DISPOSITION_INFO dispose {TRUE};
        ::SetFileInformationByHandle(AsHandle(handle_), FileDispositionInfo, &dispose, sizeof dispose);
        ::CloseHandle(AsHandle(handle_));
        handle_ = INVALID_HANDLE_VALUE;
    } else if (!temporary_.empty()) {
        ::DeleteFileW(temporary_.c_str());
    }
    temporary_.clear();
    target_.clear();
    exists_ = false;
    pending_.clear();
}

// Windows has no guard of its own against planted links, and needs none
// of the POSIX kind: a symbolic link is made only by an administrator (or in
// developer mode), and a junction leads only to a folder, into which no save
// goes. So nothing here is refused that the save would take. A link that
// leads nowhere is replaced by the save as a file is, and is told as one.
SaveTarget WhatSaveReplaces(const std::string& path)
{
    SaveTarget target;
    if (path.empty())
        return target;
    const std::wstring systemPath = win::SystemPath(path);
    if (win::IsDevicePath(systemPath))
        return target;
    const win::Handle name = win::OpenExisting(systemPath, FILE_READ_ATTRIBUTES,
                                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    if (!name.Valid())
        return target;
    target.exists = true;
    win::Kind kind {};
    const win::Handle followed = win::KindOf(name.Get(), kind) && kind == win::Kind::ReparsePoint
        ? win::OpenExisting(systemPath, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS)
        : win::Handle();
    const std::wstring final = followed.Valid() ? win::FinalPath(followed.Get()) : std::wstring();
    target.link = !final.empty();
    target.file = target.link ? win::PlainPath(final) : path;
    target.fileExists = true;
    return target;
}

}  // namespace files
