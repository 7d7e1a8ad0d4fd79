// POSIX: the folder is a descriptor opened as a folder, listed through
// fdopendir; its files are opened with openat relative to that descriptor.
#include "FolderEntries.h"

#include "OpenFileRead.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

FileIdentity IdentityOf(const struct stat& status)
{
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

bool IsDotOrDotDot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

struct FolderEntries::Folder {
    DIR* listing = nullptr;  // owns the folder's descriptor
    int fd = -1;
    ~Folder()
    {
        if (listing)
            ::closedir(listing);
    }
};

FolderFile::FolderFile(std::intptr_t handle, FileIdentity identity) : handle_(handle), identity_(identity) {}

FolderFile::FolderFile(FolderFile&& other) noexcept : handle_(other.handle_), identity_(other.identity_)
{
    other.handle_ = -1;
}

FolderFile::~FolderFile()
{
    if (handle_ >= 0)
        ::close(int(handle_));
}

FileOwner FolderFile::Owner() const
{
    struct stat status {};
    if (::fstat(int(handle_), &status) != 0)
        RaiseInOutError(errno);
    return FileOwner{std::to_string(status.st_uid)};
}

std::string FolderFile::Read(std::size_t limit)
{
    const int fd = int(handle_);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        RaiseInOutError(errno);
    if (::lseek(fd, 0, SEEK_SET) < 0)
        RaiseInOutError(errno);
    return ReadOpenFile(fd, status.st_size, limit);
}

FolderEntries::FolderEntries(const std::string& folder, LastLink link) : folder_(std::make_unique<Folder>())
{
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;
    if (link == LastLink::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = ::open(folder.c_str(), flags);
    if (fd < 0)
        RaiseInOutError(errno);
    folder_->listing = ::fdopendir(fd);
    if (!folder_->listing) {
        const int error = errno;
        ::close(fd);
        RaiseInOutError(error);
    }
    folder_->fd = fd;
}

FolderEntries::~FolderEntries() = default;

std::optional<std::string> FolderEntries::NextName()
{
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder_->listing);
        if (!entry) {
            if (errno != 0)
                RaiseInOutError(errno);
            return std::nullopt;
        }
        if (!IsDotOrDotDot(entry->d_name))
            return std::string(entry->d_name);
    }
}

// The listing's own look (fstatat, never following a link) keeps a device
// or FIFO from being opened at all; the open file is then checked again, as
// the name may have been given to something else in between.
FolderFile FolderEntries::OpenFile(const std::string& name) const
{
    if (name.empty() || name.find('/') != std::string::npos || IsDotOrDotDot(name.c_str()))
        RaiseInOutError(ENOENT);
    struct stat status {};
    if (::fstatat(folder_->fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        RaiseInOutError(errno);
    if (S_ISLNK(status.st_mode))
        RaiseInOutError(ELOOP);
    if (!S_ISREG(status.st_mode))
        RaiseInOutError(EACCES);
    const int fd = ::openat(folder_->fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        RaiseInOutError(errno);
    FolderFile file(fd, {});
    if (::fstat(fd, &status) != 0)
        RaiseInOutError(errno);
    if (!S_ISREG(status.st_mode))
        RaiseInOutError(EACCES);
    file.identity_ = IdentityOf(status);
    return file;
}

}  // namespace files
