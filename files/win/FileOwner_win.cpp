// The Windows owner: a security identifier in its string form, named by
// the system's accounts (LookupAccountSidW). Only a user account is a name
// to compare with a record's login: a file owned by a group (Administrators,
// as Windows may make the owner of an administrator's files) or by a
// well-known identity names no account.
#include "FileOwner.h"

#include "InOutError.h"
#include "WinFile.h"

#include <sddl.h>

#include <vector>

namespace files {

namespace {

// The account's name alone, as GetUserNameW gives it for the account that
// is logged on; nothing for anything but a user.
std::optional<std::string> UserName(PSID sid)
{
    DWORD nameLength = 0;
    DWORD domainLength = 0;
    SID_NAME_USE use {};
    ::LookupAccountSidW(nullptr, sid, nullptr, &nameLength, nullptr, &domainLength, &use);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || nameLength == 0)
        return std::nullopt;
    std::vector<wchar_t> name(nameLength);
    std::vector<wchar_t> domain(domainLength + 1);
    if (!::LookupAccountSidW(nullptr, sid, name.data(), &nameLength, domain.data(), &domainLength, &use)
        || use != SidTypeUser)
        return std::nullopt;
    return win::Utf8(std::wstring(name.data(), nameLength));
}

}  // namespace

std::optional<std::string> AccountName(const FileOwner& owner)
{
    if (owner.id.empty())
        return std::nullopt;
    std::wstring text;
    try {
        text = win::Wide(owner.id);
    } catch (const EInOutError&) {
        return std::nullopt;
    }
    PSID sid = nullptr;
    if (!::ConvertStringSidToSidW(text.c_str(), &sid))
        return std::nullopt;
    std::optional<std::string> name = UserName(sid);
    ::LocalFree(sid);
    return name;
}

}  // namespace files
