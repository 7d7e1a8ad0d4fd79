// The POSIX owner: a user id, named by the user database.
#include "FileOwner.h"

#include <cerrno>
#include <charconv>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace files {

std::optional<std::string> AccountName(const FileOwner& owner)
{
    uid_t uid = 0;
    const auto [end, error] = std::from_chars(owner.id.data(), owner.id.data() + owner.id.size(), uid);
    if (owner.id.empty() || error != std::errc() || end != owner.id.data() + owner.id.size())
        return std::nullopt;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 1024);
    // The database may hold longer entries than the system suggests.
    constexpr std::size_t LargestBuffer = 1024 * 1024;
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int failed = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
        if (failed == ERANGE && buffer.size() < LargestBuffer) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (failed != 0 || !found || !found->pw_name)
            return std::nullopt;
        return std::string(found->pw_name);
    }
}

}  // namespace files
