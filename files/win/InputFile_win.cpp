// InputFile on Windows: opened with every kind of sharing and judged on the
// open handle; a device or pipe is never opened.
#include "InputFile.h"

#include "InOutError.h"
#include "WinFile.h"

#include <cerrno>

namespace files {

namespace {
HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
}  // namespace

void InputFile::Open(const std::string& path)
{
    // The earlier file goes first, so an Open that raises leaves the object closed with size 0.
    Close();
    const std::wstring systemPath = win::SystemPath(path);
    if (win::IsDevicePath(systemPath))
        RaiseInOutError(EACCES);
    win::Handle handle = win::OpenExisting(systemPath, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN);
    if (!handle.Valid())
        win::RaiseLastError();
    win::Kind kind {};
    if (!win::KindOf(handle.Get(), kind))
        win::RaiseLastError();
    if (kind != win::Kind::RegularFile)
        RaiseInOutError(EACCES);
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(handle.Get(), &size))
        win::RaiseLastError();
    size_ = static_cast<std::size_t>(size.QuadPart);
    // handle_ takes ownership only after every check has passed; from here on Close releases the
    // handle.
    handle_ = reinterpret_cast<std::intptr_t>(handle.Release());
}

std::size_t InputFile::Read(char* into, std::size_t room)
{
    DWORD got = 0;
    // ReadFile takes a DWORD count, so a call asks for at most 1 GiB. A plain cast would turn a
    // room of 4 GiB into 0, and the result would look like the end of the file.
    const DWORD piece = room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room);
    if (!::ReadFile(AsHandle(handle_), into, piece, &got, nullptr))
        win::RaiseLastError();
    // May be less than room; 0 for a room above 0 means the end of the file.
    return got;
}

void InputFile::Close() noexcept
{
    if (handle_ != Closed)
        ::CloseHandle(AsHandle(handle_));
    // Marking it closed makes a second Close harmless, since the handle is not closed twice.
    handle_ = Closed;
    size_ = 0;
}

}  // namespace files
