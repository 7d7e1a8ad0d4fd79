#include "InputFile.h"

#include "InOutError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

void InputFile::Open(const std::string& path)
{
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        RaiseInOutError(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        RaiseInOutError(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        RaiseInOutError(EACCES);
    }
    // A regular file never blocks, so the open mode can stay.
    handle_ = fd;
    size_ = static_cast<std::size_t>(info.st_size);
}

std::size_t InputFile::Read(char* into, std::size_t room)
{
    ssize_t got;
    do {
        got = ::read(static_cast<int>(handle_), into, room);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        RaiseInOutError(errno);
    return static_cast<std::size_t>(got);
}

void InputFile::Close() noexcept
{
    if (handle_ != Closed)
        ::close(static_cast<int>(handle_));
    handle_ = Closed;
    size_ = 0;
}

}  // namespace files
