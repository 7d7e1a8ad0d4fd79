#include "FileRead.h"
#include "OpenFileRead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

}  // namespace

EFileTooLarge::EFileTooLarge() : EInOutError(EFBIG) {}

std::string ReadOpenFile(int fd, long long size, std::size_t limit)
{
    if (size < 0 || std::size_t(size) > limit)
        throw EFileTooLarge();
    // A regular file never blocks, so the open mode can stay. The size is
    // read in one piece; a file that grew since fstat is read on in blocks,
    // and stops one byte past the limit, which tells a file too large.
    std::string bytes(std::size_t(size), '\0');
    std::size_t filled = 0;
    for (;;) {
        char block[65536];
        const bool inPlace = filled < bytes.size();
        char* into = inPlace ? bytes.data() + filled : block;
        const std::size_t left = limit - filled;  // past the size, room for one byte too many
        const std::size_t room = inPlace ? bytes.size() - filled : left < sizeof block ? left + 1 : sizeof block;
        const ssize_t count = ::read(fd, into, room);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            RaiseInOutError(errno);
        if (count == 0)
            break;
        if (!inPlace)
            bytes.append(block, std::size_t(count));
        filled += std::size_t(count);
        if (filled > limit)
            throw EFileTooLarge();
    }
    bytes.resize(filled);
    return bytes;
}

std::string ReadRegularFile(const std::string& path, std::size_t limit, LastLink link)
{
    return ReadRegularFileAndOwner(path, limit, link).bytes;
}

OwnedBytes ReadRegularFileAndOwner(const std::string& path, std::size_t limit, LastLink link)
{
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (link == LastLink::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        RaiseInOutError(errno);
    const Descriptor open{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        RaiseInOutError(errno);
    if (!S_ISREG(status.st_mode))
        RaiseInOutError(EACCES);
    return {ReadOpenFile(fd, status.st_size, limit), FileOwner{std::to_string(status.st_uid)}};
}

}  // namespace files
