// ReadRegularFile on Windows: the file is opened with every kind of
// sharing, so that reading never stands in another program's way, and
// judged on the open handle: a device or pipe, a folder, and (where the
// program named the file) a link or junction are refused.
#include "FileRead.h"

#include "WinFile.h"

#include <cerrno>

namespace files {

EFileTooLarge::EFileTooLarge() : EInOutError(EFBIG) {}

namespace {

win::Handle OpenForReading(const std::wstring& path, LastLink link)
{
    // Never opened at all: a pipe's server would learn who connects, and a
    // device may wait.
    if (win::IsDevicePath(path))
        RaiseInOutError(EACCES);
    const DWORD flags = link == LastLink::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    win::Handle handle = win::OpenExisting(path, GENERIC_READ, flags | FILE_FLAG_SEQUENTIAL_SCAN);
    if (!handle.Valid())
        win::RaiseLastError();
    win::Kind kind {};
    if (!win::KindOf(handle.Get(), kind))
        win::RaiseLastError();
    if (kind == win::Kind::ReparsePoint)
        RaiseInOutError(ELOOP);
    if (kind != win::Kind::RegularFile)
        RaiseInOutError(EACCES);
    return handle;
}

std::string ReadOpenFile(const win::Handle& handle, std::size_t limit)
{
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(handle.Get(), &size))
        win::RaiseLastError();
    if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > limit)
        throw EFileTooLarge();
    // As on every system: the size is read in one piece, and a file that
    // grew since is read on in blocks up to one byte past the limit.
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t filled = 0;
    for (;;) {
        char block[65536];
        const bool inPlace = filled < bytes.size();
        char* into = inPlace ? bytes.data() + filled : block;
        const std::size_t left = limit - filled;
        const std::size_t room = inPlace ? bytes.size() - filled : left < sizeof block ? left + 1 : sizeof block;
        DWORD count = 0;
        const DWORD piece = room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room);
        if (!::ReadFile(handle.Get(), into, piece, &count, nullptr))
            win::RaiseLastError();
        if (count == 0)
            break;
        if (!inPlace)
            bytes.append(block, count);
        filled += count;
        if (filled > limit)
            throw EFileTooLarge();
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

std::string ReadRegularFile(const std::string& path, std::size_t limit, LastLink link)
{
    return ReadOpenFile(OpenForReading(win::SystemPath(path), link), limit);
}

// The owner is asked of the handle the bytes were read through.
OwnedBytes ReadRegularFileAndOwner(const std::string& path, std::size_t limit, LastLink link)
{
    const win::Handle handle = OpenForReading(win::SystemPath(path), link);
    OwnedBytes read;
    read.bytes = ReadOpenFile(handle, limit);
    read.owner = win::OwnerOf(handle.Get());
    return read;
}

}  // namespace files
