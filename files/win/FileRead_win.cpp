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

}  // namespace

std::string ReadRegularFile(const std::string& path, std::size_t limit, LastLink link)
{
    return win::ReadToLimit(OpenForReading(win::SystemPath(path), link).Get(), limit);
}

// The owner is asked of the handle the bytes were read through.
OwnedBytes ReadRegularFileAndOwner(const std::string& path, std::size_t limit, LastLink link)
{
    const win::Handle handle = OpenForReading(win::SystemPath(path), link);
    OwnedBytes read;
    read.bytes = win::ReadToLimit(handle.Get(), limit);
    read.owner = win::OwnerOf(handle.Get());
    return read;
}

}  // namespace files
