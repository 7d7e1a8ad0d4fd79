#include "FileRead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace taskfile {

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

}  // namespace

EFileTooLarge::EFileTooLarge() : EInOutError(EFBIG) {}

std::string ReadRegularFile(const std::string& path, std::size_t limit, LastLink link)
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
    if (status.st_size < 0 || std::size_t(status.st_size) > limit)
        throw EFileTooLarge();
    // A regular file never blocks; reading it in the open mode is fine.
    std::string bytes(std::size_t(status.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            // The file may have grown since fstat: look one block further,
            // up to one byte past the limit, which tells a file too large.
            if (bytes.size() > limit)
                throw EFileTooLarge();
            bytes.resize(std::min(limit + 1, bytes.size() + 65536));
        }
        const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            RaiseInOutError(errno);
        if (count == 0)
            break;
        filled += std::size_t(count);
    }
    if (filled > limit)
        throw EFileTooLarge();
    bytes.resize(filled);
    return bytes;
}

}  // namespace taskfile
