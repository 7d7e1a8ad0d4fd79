#include "FileBackup.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {

namespace {
constexpr std::size_t CopyBlock = 64 * 1024;
// Random names tried before giving up.
constexpr int NameAttempts = 100;
// Room left in a 255-byte name for the random part and the ending.
constexpr std::size_t MaxKeptNameBytes = 200;

// Copies the whole of `from` to the same offsets of `to`, neither offset
// moved; gives the number of bytes in `size`.
bool CopyContents(int from, int to, off_t& size)
{
    char block[CopyBlock];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(from, block, sizeof block, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t wrote = ::pwrite(to, block + done, std::size_t(got - done), offset + done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote < 0)
                return false;
            done += wrote;
        }
        offset += got;
    }
    size = offset;
    return true;
}

// Makes every missing folder of `path` (absolute), private to the user as the
// cache folders are.
bool MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// The file's name shortened so that ours fits in a name, cut between
// characters of UTF-8.
std::string ShortenedName(const std::string& name)
{
    if (name.size() <= MaxKeptNameBytes)
        return name;
    std::size_t length = MaxKeptNameBytes;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    const passwd* user = ::getpwuid(::geteuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}
}  // namespace

std::string RandomSymbols(std::mt19937& random, int count)
{
    static constexpr char Symbols[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Symbols - 2);
    std::string text;
    for (int i = 0; i < count; ++i)
        text.push_back(Symbols[pick(random)]);
    return text;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        bytes.remove_prefix(std::size_t(wrote));
    }
    return true;
}

bool SyncFolder(int folderFd) { return ::fsync(folderFd) == 0 || errno == EINVAL; }

int OpenWorkFolder(const std::string& folder, bool& syncable)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    syncable = fd >= 0;
#ifdef O_PATH
    if (fd < 0 && errno == EACCES)
        fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    return fd;
}

std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool ProcShowsFile(int fd)
{
    struct stat opened {};
    struct stat seen {};
    return ::fstat(fd, &opened) == 0 && ::stat(ProcPath(fd).c_str(), &seen) == 0
        && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino;
}

int OpenUnnamedFile(int folderFd, mode_t mode)
{
#ifdef O_TMPFILE
    const int fd = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    if (!ProcShowsFile(fd)) {
        ::close(fd);
        errno = EOPNOTSUPP;
        return -1;
    }
    return fd;
#else
    (void)folderFd;
    (void)mode;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Relative or empty values are ignored, as the freedesktop base folders
// rules say.
std::string BackupFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/lompar";
    const std::string home = HomeFolder();
    return home.empty() ? home : home + "/.cache/lompar";
}

bool FileBackup::Make(int fd, const std::string& name, std::mt19937& random)
{
    Discard();
    const std::string folder = BackupFolder();
    if (folder.empty()) {
        errno = ENOENT;
        return false;
    }
    if (!MakeFolders(folder))
        return false;
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
        return false;
    const std::string stem = ShortenedName(name) + ".";
    for (int attempt = 0; attempt < NameAttempts && fd_ < 0; ++attempt) {
        name_ = stem + RandomSymbols(random, 8) + ".bak";
        fd_ = ::openat(folderFd_, name_.c_str(),
                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        const int error = errno;
        name_.clear();
        Close();
        errno = error;
        return false;
    }
    path_ = folder + "/" + name_;
    // The copy must outlive a power cut that comes while the file is being
    // rewritten.
    if (!CopyContents(fd, fd_, size_) || ::fsync(fd_) != 0 || !SyncFolder(folderFd_)) {
        const int error = errno;
        Discard();
        errno = error;
        return false;
    }
    return true;
}

bool FileBackup::RestoreInto(int fd) noexcept
{
    off_t size = 0;
    return Active() && CopyContents(fd_, fd, size) && size == size_ && ::ftruncate(fd, size_) == 0
        && ::fsync(fd) == 0;
}

void FileBackup::Discard() noexcept
{
    if (!name_.empty())
        ::unlinkat(folderFd_, name_.c_str(), 0);
    Close();
}

std::string FileBackup::Keep() noexcept
{
    std::string path = std::move(path_);
    Close();
    return path;
}

void FileBackup::Close() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    if (folderFd_ >= 0)
        ::close(folderFd_);
    fd_ = folderFd_ = -1;
    name_.clear();
    path_.clear();
    size_ = 0;
}

}  // namespace files
