// What the Windows side of the files library shares: paths from UTF-8 to
// the system's UTF-16, the system's errors as the standard I/O errors, and
// handles that close themselves.
#pragma once

#include "FileOwner.h"

#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace files::win {

// UTF-16 of UTF-8 text; raises "Invalid filename" (EILSEQ) for bytes that
// are not UTF-8, so that no name is ever guessed.
std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);

// The full path the system call is given: absolute, with "\\?\" (or
// "\\?\UNC\" for a share) in front, so that a path over 260 characters
// works and no part of it is read as a device name. A device or a pipe
// ("CON", "NUL", "COM1", "\\.\pipe\...") is answered as the device path it
// is ("\\.\CON"). Raises "File not found" for an empty path.
std::wstring SystemPath(const std::string& path);
// Whether a path from SystemPath leads to a device rather than a file on a
// disk or a share.
bool IsDevicePath(const std::wstring& systemPath);
// The folder part of a path from SystemPath, without its backslash, and the
// name in it.
std::wstring FolderOf(const std::wstring& systemPath);
std::wstring NameOf(const std::wstring& systemPath);

// The system's error as the number of the standard I/O error.
int ErrorNumber(DWORD error);
[[noreturn]] void RaiseError(DWORD error);
[[noreturn]] void RaiseLastError();

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            Close();
            handle_ = other.Release();
        }
        return *this;
    }
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Release()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    // False, with the error kept in GetLastError, when closing fails.
    bool Close()
    {
        const bool closed = !Valid() || ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Opens what the path names, followed if a link, with the given access and
// every kind of sharing, or fails with GetLastError set.
Handle OpenExisting(const std::wstring& systemPath, DWORD access, DWORD flags = 0);

// What a handle is open on: a regular file on a disk or a share, a folder,
// a link or junction (opened with FILE_FLAG_OPEN_REPARSE_POINT), or
// anything else (a device, a pipe, a console). False, with GetLastError
// set, when the system does not tell.
enum class Kind { RegularFile, Folder, ReparsePoint, Other };
bool KindOf(HANDLE handle, Kind& kind);

// Writes all of `size` bytes; false with GetLastError set when it cannot.
bool WriteAll(HANDLE handle, const char* bytes, std::size_t size);

// The rest of the file the handle reads, from where it stands, at most
// `limit` bytes: its size is read in one piece and a file that grew since is
// read on in blocks up to one byte past the limit. Raises EFileTooLarge
// past the limit, known from the size before anything is read where it can
// be, and the system's error as the standard I/O error.
std::string ReadToLimit(HANDLE handle, std::size_t limit);

// `count` random letters or digits from the system's generator
// (RandomNamePart), for names no one can take in advance.
std::wstring RandomSymbols(int count);

// The path of what the handle is open on, links followed ("\\?\C:\..."
// or "\\?\UNC\server\share\..."); empty, with GetLastError set, when the
// system does not tell.
std::wstring FinalPath(HANDLE handle);
// A path from SystemPath or FinalPath as the user writes it: "C:\..." or
// "\\server\share\...", in UTF-8.
std::string PlainPath(const std::wstring& systemPath);

// The owner of what the handle is open on: its security identifier in the
// string form ("S-1-5-21-..."); an empty one, which names no account, when
// the system does not tell it.
FileOwner OwnerOf(HANDLE handle);

}  // namespace files::win
