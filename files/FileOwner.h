// Who owns a file, as the system tells it for an open file, and that
// account's name: the same promise on every system.
//
// On POSIX the owner is the file's user id from fstat, and its name the
// user database's (getpwuid_r), in FileOwner.cpp. On Windows the owner is
// the owner's security identifier from the open handle (GetSecurityInfo,
// OWNER_SECURITY_INFORMATION) in its string form, and its name the
// account's name alone (LookupAccountSidW), as GetUserNameW gives the name
// of the account logged on, so that it compares with a record's login; a
// group or a well-known identity as owner names no account there
// (win/FileOwner_win.cpp).
#pragma once

#include <optional>
#include <string>

namespace files {

// The owner of a file: the same text for the same account, another for
// another; nothing to show, only to compare and to name.
struct FileOwner {
    std::string id;
    bool operator==(const FileOwner&) const = default;
};

// The owner's account name as the system knows it, in the system's
// encoding of names (UTF-8 here); nothing when the system knows no account
// for the owner or cannot tell.
std::optional<std::string> AccountName(const FileOwner& owner);

}  // namespace files
