// Windows: the folder is a handle opened as a folder (it cannot be renamed
// or removed while open), listed with FindFirstFileExW under the path the
// open handle itself has; its files are opened under that path, with the
// "\\?\" form that names no device, without following a reparse point.
#include "FolderEntries.h"

#include "WinFile.h"

#include <algorithm>
#include <cerrno>

namespace files {

namespace {

constexpr std::intptr_t NoHandle = -1;

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

using win::RaiseLastError;
using win::Utf8;
using win::Wide;

bool IsDotOrDotDot(const std::wstring& name) { return name == L"." || name == L".."; }

// The path of the open folder itself, "\\?\C:\…", whatever name led to it.
std::wstring FinalPath(HANDLE folder)
{
    const std::wstring path = win::FinalPath(folder);
    if (path.empty())
        RaiseLastError();
    return path;
}

}  // namespace

struct FolderEntries::Folder {
    HANDLE handle = INVALID_HANDLE_VALUE;  // holds the folder open
    std::wstring path;                     // of the open folder, "\\?\" form
    HANDLE listing = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW entry{};
    bool started = false;
    bool ended = false;
    ~Folder()
    {
        if (listing != INVALID_HANDLE_VALUE)
            FindClose(listing);
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

FolderFile::FolderFile(std::intptr_t handle, FileIdentity identity) : handle_(handle), identity_(identity) {}

FolderFile::FolderFile(FolderFile&& other) noexcept : handle_(other.handle_), identity_(other.identity_)
{
    other.handle_ = NoHandle;
}

FolderFile::~FolderFile()
{
    if (handle_ != NoHandle)
        CloseHandle(Handle(handle_));
}

// The owner's security identifier in its string form ("S-1-5-21-…"); an
// empty one, which names no account, when the system does not tell it.
FileOwner FolderFile::Owner() const { return win::OwnerOf(Handle(handle_)); }

std::string FolderFile::Read(std::size_t limit)
{
    const HANDLE file = Handle(handle_);
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN))
        RaiseLastError();
    return win::ReadToLimit(file, limit);
}

// A link refused is reported as a folder not found, as on POSIX.
FolderEntries::FolderEntries(const std::string& folder, LastLink link) : folder_(std::make_unique<Folder>())
{
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
    if (link == LastLink::Refuse)
        flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    const std::wstring path = win::SystemPath(folder);
    if (win::IsDevicePath(path))
        RaiseInOutError(ENOENT);
    folder_->handle = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, flags, nullptr);
    if (folder_->handle == INVALID_HANDLE_VALUE)
        RaiseLastError();
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(folder_->handle, &information))
        RaiseLastError();
    if (!(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RaiseInOutError(ENOENT);
    folder_->path = FinalPath(folder_->handle);
}

FolderEntries::~FolderEntries() = default;

std::optional<std::string> FolderEntries::NextName()
{
    Folder& folder = *folder_;
    for (;;) {
        if (folder.ended)
            return std::nullopt;
        if (!folder.started) {
            folder.started = true;
            folder.listing = FindFirstFileExW((folder.path + L"\\*").c_str(), FindExInfoBasic, &folder.entry,
                                              FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
            if (folder.listing == INVALID_HANDLE_VALUE) {
                folder.ended = true;
                if (GetLastError() == ERROR_FILE_NOT_FOUND)
                    return std::nullopt;
                RaiseLastError();
            }
        } else if (!FindNextFileW(folder.listing, &folder.entry)) {
            folder.ended = true;
            if (GetLastError() == ERROR_NO_MORE_FILES)
                return std::nullopt;
            RaiseLastError();
        }
        const std::wstring name = folder.entry.cFileName;
        if (!IsDotOrDotDot(name))
            return Utf8(name);
    }
}

FolderFile FolderEntries::OpenFile(const std::string& name) const
{
    const std::wstring wide = Wide(name);
    if (wide.empty() || wide.find_first_of(L"\\/:") != std::wstring::npos || IsDotOrDotDot(wide))
        RaiseInOutError(ENOENT);
    const std::wstring path = folder_->path + L"\\" + wide;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        RaiseLastError();
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        RaiseInOutError(ELOOP);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        RaiseInOutError(EACCES);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        RaiseLastError();
    FolderFile opened(reinterpret_cast<std::intptr_t>(file), {});
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        RaiseLastError();
    if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        RaiseInOutError(ELOOP);
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(file) != FILE_TYPE_DISK)
        RaiseInOutError(EACCES);
    opened.identity_ = {information.dwVolumeSerialNumber,
                        (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    return opened;
}

}  // namespace files
