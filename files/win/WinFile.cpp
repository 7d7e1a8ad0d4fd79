/*
 * Turns UTF-8 paths into the form Windows calls take, opens files by them, and reads, writes and
 * questions the open handles. A path goes through SystemPath, which widens, completes and prefixes
 * it, and then to OpenExisting; FinalPath and PlainPath lead back from a handle to a path for the
 * user. Failures travel two ways: the path conversion and ReadToLimit raise, while the other
 * handle functions answer false or something empty. The functions share no state but the thread's
 * last error, which has to be read before another system call replaces it.
 */
#include "WinFile.h"

#include "FileRead.h"
#include "InOutError.h"
#include "SystemRandom.h"

#include <aclapi.h>
#include <sddl.h>

#include <cerrno>

// Not in every SDK's headers.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
#ifndef ERROR_STOPPED_ON_SYMLINK
#define ERROR_STOPPED_ON_SYMLINK 681L
#endif

namespace files::win {

std::wstring Wide(const std::string& text)
{
    // The system call treats a length of zero as an error, so empty text would otherwise be raised
    // as invalid UTF-8.
    if (text.empty())
        return {};
    // The first call only measures. As the length is passed explicitly, no terminating null is
    // counted, and the string gets exactly the units the second call writes.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                             static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        RaiseInOutError(EILSEQ);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                          wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    // Without a flag for invalid characters, half of a surrogate pair becomes the replacement
    // character instead of an error, so such a name does not convert back to itself.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                              length, nullptr, nullptr);
    return narrow;
}

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    // A text shorter than the prefix simply compares unequal, so callers need not check the length
    // first.
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

// A full path with "\\?\" in front is taken as it is by the system: no
// part of it is read as a device, and its length is not bounded by 260.
std::wstring Extended(const std::wstring& full)
{
    // Both prefixes also begin with two backslashes, so they are tested before the share case,
    // which would otherwise turn "\\.\CON" into a share's path.
    if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\"))
        return full;
    // The share's own two backslashes are dropped: "\\server\share" becomes
    // "\\?\UNC\server\share".
    if (StartsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace

std::wstring SystemPath(const std::string& path)
{
    if (path.empty())
        RaiseInOutError(ENOENT);
    std::wstring wide = Wide(path);
    // Behind "\\?\" the system no longer reads "/" as a separator, so slashes are turned before
    // the prefix is looked for.
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    if (StartsWith(wide, L"\\\\?\\"))
        return wide;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()),
                                                full.data(), nullptr);
        if (length == 0)
            RaiseLastError();
        // When the buffer suffices, the length excludes the terminating null; otherwise it is the
        // size needed, including it. A full path of 300 characters first gives 301, then 300,
        // which is below 301 and ends the loop.
        if (length < full.size()) {
            full.resize(length);
            return Extended(full);
        }
        full.resize(length);
    }
}

bool IsDevicePath(const std::wstring& systemPath)
{
    if (StartsWith(systemPath, L"\\\\.\\"))
        return true;
    if (!StartsWith(systemPath, L"\\\\?\\"))
        return false;
    const std::wstring rest = systemPath.substr(4);
    // A drive needs its backslash too: "C:\a.txt" counts as one, a bare "C:" behind the prefix
    // does not and is answered as a device.
    const bool drive = rest.size() >= 3 && rest[1] == L':' && rest[2] == L'\\';
    const bool share = rest.compare(0, 4, L"UNC\\") == 0;
    return !drive && !share;
}

std::wstring FolderOf(const std::wstring& systemPath)
{
    const std::size_t slash = systemPath.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : systemPath.substr(0, slash);
}

std::wstring NameOf(const std::wstring& systemPath)
{
    const std::size_t slash = systemPath.rfind(L'\\');
    // A path that ends in a backslash gives an empty name.
    return slash == std::wstring::npos ? systemPath : systemPath.substr(slash + 1);
}

int ErrorNumber(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY:
        return ENOENT;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NO_UNICODE_TRANSLATION:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_DELETE_PENDING:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_STOPPED_ON_SYMLINK:
        return ELOOP;
    default:
        // An error without a case keeps the system's own number, so callers can meet values that
        // are no errno constant.
        return static_cast<int>(error);
    }
}

void RaiseError(DWORD error) { RaiseInOutError(ErrorNumber(error)); }

void RaiseLastError() { RaiseError(::GetLastError()); }

Handle OpenExisting(const std::wstring& systemPath, DWORD access, DWORD flags)
{
    // A failed open returns INVALID_HANDLE_VALUE, which is also Handle's empty state, so callers
    // check Valid(). Sharing deletion lets others rename or remove the file while it is open here.
    // A folder opens only with FILE_FLAG_BACKUP_SEMANTICS in `flags`.
    return Handle(::CreateFileW(systemPath.c_str(), access,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, flags, nullptr));
}

bool KindOf(HANDLE handle, Kind& kind)
{
    const DWORD type = ::GetFileType(handle);
    // FILE_TYPE_UNKNOWN can be a real answer or a failure; only the last error tells them apart.
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR)
        return false;
    if (type != FILE_TYPE_DISK) {
        kind = Kind::Other;
        return true;
    }
    FILE_ATTRIBUTE_TAG_INFO info {};
    if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info))
        return false;
    // A junction carries the directory attribute as well, so the reparse point is tested first.
    if (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        kind = Kind::ReparsePoint;
    else if (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        kind = Kind::Folder;
    else
        kind = Kind::RegularFile;
    return true;
}

bool WriteAll(HANDLE handle, const char* bytes, std::size_t size)
{
    while (size > 0) {
        // WriteFile counts in 32 bits, so larger sizes go in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three calls. If a later piece fails, the earlier ones stay written.
        const DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD wrote = 0;
        if (!::WriteFile(handle, bytes, piece, &wrote, nullptr))
            return false;
        bytes += wrote;
        size -= wrote;
    }
    return true;
}

std::string ReadToLimit(HANDLE handle, std::size_t limit)
{
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(handle, &size))
        RaiseLastError();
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
        // `filled` never exceeds `limit` here, so `left` cannot wrap. With a limit and size of
        // 100, the buffer fills, `left` is 0 and one more byte is asked for: none means the end,
        // one makes 101 and raises.
        const std::size_t room = inPlace ? bytes.size() - filled : left < sizeof block ? left + 1 : sizeof block;
        DWORD count = 0;
        const DWORD piece = room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room);
        if (!::ReadFile(handle, into, piece, &count, nullptr))
            RaiseLastError();
        if (count == 0)
            break;
        if (!inPlace)
            bytes.append(block, count);
        filled += count;
        if (filled > limit)
            throw EFileTooLarge();
    }
    // Cuts the unfilled zeros when fewer bytes came than the size promised, as when the file
    // shrank or the handle did not stand at its start.
    bytes.resize(filled);
    return bytes;
}

std::wstring RandomSymbols(int count) { return Wide(RandomNamePart(static_cast<std::size_t>(count))); }

std::wstring FinalPath(HANDLE handle)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

std::string PlainPath(const std::wstring& systemPath)
{
    // The share prefix begins with the plain one, so it is tested first; its 8 characters give way
    // to two backslashes.
    if (StartsWith(systemPath, L"\\\\?\\UNC\\"))
        return Utf8(L"\\\\" + systemPath.substr(8));
    if (StartsWith(systemPath, L"\\\\?\\"))
        return Utf8(systemPath.substr(4));
    return Utf8(systemPath);
}

FileOwner OwnerOf(HANDLE handle)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                          nullptr, &descriptor)
        != ERROR_SUCCESS)
        return {};
    FileOwner found;
    LPWSTR text = nullptr;
    // `owner` points into `descriptor`, so the descriptor is freed only after the conversion. The
    // text is an allocation of its own, freed separately.
    if (owner && ::ConvertSidToStringSidW(owner, &text)) {
        found.id = Utf8(text);
        ::LocalFree(text);
    }
    ::LocalFree(descriptor);
    return found;
}

}  // namespace files::win
