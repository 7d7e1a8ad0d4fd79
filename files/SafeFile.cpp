#include "SafeFile.h"

#include "InOutError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace files {

namespace {
constexpr std::size_t FlushThreshold = 64 * 1024;
// As many links as the kernel follows in one path.
constexpr int MaxLinkHops = 40;
// Random temporary names tried before giving up.
constexpr int NameAttempts = 100;

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The folder part of a path with its slash ("dir/" of "dir/name"), or empty.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReadLink(const std::string& path)
{
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0)
            RaiseInOutError(errno);
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Whether the system's own guard (fs.protected_symlinks) would refuse to
// follow the link `link`, whose status is `info`: a link in a folder that is
// sticky and others can write, owned neither by the user nor by the
// folder's owner, was planted there by someone else. It is refused here
// whether the guard is on or not.
bool IsPlantedLink(const std::string& link, const struct stat& info)
{
    if (info.st_uid == ::geteuid())
        return false;
    const std::string folder = FolderOf(link);
    struct stat status {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0)
        return true;
    constexpr mode_t StickyAndOpen = S_ISVTX | S_IWOTH;
    return (status.st_mode & StickyAndOpen) == StickyAndOpen && status.st_uid != info.st_uid;
}

// Walks `path` as the system does, every folder on the way and every link
// it meets, and refuses a planted link anywhere (IsPlantedLink) with "File
// access denied": the system would follow a link to a folder too. A part
// that is missing or cannot be looked at ends the walk; the save then fails
// there with the system's own error.
void RefusePlantedLinks(const std::string& path)
{
    std::string walked;
    if (path.front() != '/') {
        char* here = ::getcwd(nullptr, 0);
        if (here == nullptr)
            return;
        walked = here;
        std::free(here);
    }
    std::string rest = path;
    for (int hops = 0; !rest.empty();) {
        const std::size_t slash = rest.find('/');
        const std::string part = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            walked.resize(std::min(walked.size(), walked.rfind('/')));
            continue;
        }
        const std::string next = walked + '/' + part;
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0)
            return;
        if (!S_ISLNK(info.st_mode)) {
            walked = next;
            continue;
        }
        if (IsPlantedLink(next, info))
            RaiseInOutError(EACCES);
        if (++hops > MaxLinkHops)
            RaiseInOutError(ELOOP);
        const std::string link = ReadLink(next);
        if (!link.empty() && link.front() == '/')
            walked.clear();
        rest = rest.empty() ? link : link + '/' + rest;
    }
}

// The path of the file that `path` stands for: while it names a symbolic
// link, the link's text, a relative one taken from the link's own folder.
// A dangling link gives the missing path it points to. A planted link on
// the way (RefusePlantedLinks) is refused with "File access denied".
std::string FollowLinks(std::string path)
{
    RefusePlantedLinks(path);
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        if (hops == MaxLinkHops)
            RaiseInOutError(ELOOP);
        const std::string link = ReadLink(path);
        path = !link.empty() && link.front() == '/' ? link : FolderOf(path) + link;
    }
}

// `path` with its folder written as the system resolves it, every link and
// "." or ".." gone; as it is where the folder cannot be resolved.
std::string ResolvedFolderPath(const std::string& path)
{
    const std::string folder = FolderOf(path);
    char* resolved = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string whole(resolved);
    std::free(resolved);
    if (whole.back() != '/')
        whole += '/';
    return whole + path.substr(folder.size());
}

// Whether the file carries extended attributes that a new file would not get:
// the access lists and the user's own. Security labels are given to every new
// file by the system itself.
bool HasOwnAttributes(const std::string& path)
{
    ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    if (size <= 0)
        return false;
    std::string names(std::size_t(size), '\0');
    size = ::listxattr(path.c_str(), names.data(), names.size());
    if (size < 0)
        return true;
    names.resize(std::size_t(size));
    std::string_view rest = names;
    while (!rest.empty()) {
        const std::string_view name = rest.substr(0, rest.find('\0'));
        if (!name.starts_with("security."))
            return true;
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    }
    return false;
}

// A folder that takes no new names still lets a writable file in it be
// rewritten.
bool RefusesNewNames(int errorCode) { return errorCode == EACCES || errorCode == EPERM; }
}  // namespace

SafeFileWriter::SafeFileWriter() : random_(std::random_device{}()) {}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

void SafeFileWriter::Create(const std::string& path)
{
    Abandon();
    if (path.empty())
        RaiseInOutError(ENOENT);

    const std::string file = FollowLinks(path);
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        RaiseInOutError(errno);
    if (exists && S_ISDIR(old.st_mode))
        RaiseInOutError(EISDIR);
    if (exists && ::access(file.c_str(), W_OK) != 0)
        RaiseInOutError(errno);

    const std::string folder = FolderOf(file);
    if (folder.size() == file.size())
        RaiseInOutError(ENOENT);
    OpenFolder(folder.empty() ? std::string(".") : folder);
    name_ = file.substr(folder.size());
    const mode_t mode = exists ? old.st_mode & 07777 : NewFileMode();

    // Only a regular file can be rewritten in place; anything else in the
    // way is replaced, as a new file is created.
    if (!exists || !S_ISREG(old.st_mode)) {
        if (!OpenNewFile(mode) || ::fchmod(fd_, mode) != 0)
            Fail(errno);
        return;
    }
    const bool renameKeepsFile = old.st_nlink == 1 && !HasOwnAttributes(file);
    if (!renameKeepsFile || !OpenNewFileAs(old))
        OpenInPlace();
}

// A new file to be renamed over the old one, with its identity; false when
// the folder takes no new names or the identity cannot be given.
bool SafeFileWriter::OpenNewFileAs(const struct stat& old)
{
    if (OpenNewFile(old.st_mode & 07777))
        return TakeIdentity(old);
    if (!RefusesNewNames(errno))
        Fail(errno);
    return false;
}

void SafeFileWriter::OpenFolder(const std::string& folder)
{
    folderFd_ = OpenWorkFolder(folder, folderSyncable_);
    if (folderFd_ < 0)
        Fail(errno);
}

// False, with errno set, when the folder cannot hold a new file.
bool SafeFileWriter::OpenNewFile(mode_t mode)
{
    return OpenUnnamedFile(mode) || OpenNamedFile(mode);
}

// An unnamed file vanishes with the process, however it ends.
bool SafeFileWriter::OpenUnnamedFile(mode_t mode)
{
    const int fd = files::OpenUnnamedFile(folderFd_, mode);
    if (fd < 0)
        return false;
    fd_ = fd;
    unnamed_ = true;
    return true;
}

bool SafeFileWriter::OpenNamedFile(mode_t mode)
{
    return ClaimTemporaryName([&](const std::string& name) {
        fd_ = ::openat(folderFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd_ >= 0;
    });
}

// Gives the new file the old one's owner, group and permission bits (in that
// order: a change of owner clears the set-user and set-group bits). Where the
// system does not allow it, as for a file of another account, the new file is
// dropped and false returned.
bool SafeFileWriter::TakeIdentity(const struct stat& old)
{
    if (::fchown(fd_, old.st_uid, old.st_gid) == 0 && ::fchmod(fd_, old.st_mode & 07777) == 0)
        return true;
    DropNewFile();
    return false;
}

void SafeFileWriter::DropNewFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    unnamed_ = false;
    if (!temporary_.empty())
        ::unlinkat(folderFd_, temporary_.c_str(), 0);
    temporary_.clear();
}

void SafeFileWriter::OpenInPlace()
{
    fd_ = ::openat(folderFd_, name_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0)
        Fail(errno);
    inPlace_ = true;
    if (!backup_.Make(fd_, name_, random_))
        Fail(errno);
}

void SafeFileWriter::LinkUnnamedFile()
{
    const std::string source = ProcPath(fd_);
    if (!ClaimTemporaryName([&](const std::string& name) {
            return ::linkat(AT_FDCWD, source.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW)
                == 0;
        }))
        Fail(errno);
    unnamed_ = false;
}

// Tries new temporary names until `create` makes a file of one; a name that
// is taken is tried again. False, with errno set, on any other error or when
// every name tried was taken.
bool SafeFileWriter::ClaimTemporaryName(const std::function<bool(const std::string&)>& create)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = NewTemporaryName();
        if (create(name)) {
            temporary_ = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// Short whatever the target's name: ".tsk" and eight random letters or digits.
std::string SafeFileWriter::NewTemporaryName() { return ".tsk" + RandomSymbols(random_, 8); }

void SafeFileWriter::Write(std::string_view bytes, ByteChange change)
{
    if (fd_ < 0)
        RaiseInOutError(EBADF);
    const std::size_t start = pending_.size();
    pending_ += bytes;
    if (change != nullptr)
        change(std::span(pending_).subspan(start));
    if (pending_.size() >= FlushThreshold)
        WriteOut();
}

void SafeFileWriter::WriteOut()
{
    touched_ = touched_ || inPlace_;
    if (!WriteAll(fd_, pending_))
        Fail(errno);
    written_ += off_t(pending_.size());
    pending_.clear();
}

void SafeFileWriter::Close()
{
    if (fd_ < 0)
        RaiseInOutError(EBADF);
    WriteOut();
    if (inPlace_) {
        CloseInPlace();
        return;
    }
    if (::fsync(fd_) != 0)
        Fail(errno);
    // An unnamed file gets its temporary name only now, so that a process
    // killed from here to the rename leaves it behind: a link, a close and a
    // rename, with no data left to write.
    if (unnamed_)
        LinkUnnamedFile();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        Fail(errno);
    if (::renameat(folderFd_, temporary_.c_str(), folderFd_, name_.c_str()) != 0)
        Fail(errno);
    temporary_.clear();
    // The new name must survive a power cut as well as the new bytes.
    const bool synced = !folderSyncable_ || SyncFolder(folderFd_);
    const int syncError = errno;
    Abandon();
    if (!synced)
        RaiseInOutError(syncError);
}

// Old contents past the new end go only now, so that a failure before this
// point has the old file's room to put them back in. Once the file is synced
// its new contents are on disk, and closing it cannot lose them.
void SafeFileWriter::CloseInPlace()
{
    if (::ftruncate(fd_, written_) != 0 || ::fsync(fd_) != 0)
        Fail(errno);
    backup_.Discard();
    inPlace_ = touched_ = false;
    Abandon();
}

void SafeFileWriter::Fail(int errorCode)
{
    RaiseInOutError(errorCode, Abandon());
}

// Drops an unfinished save: the target is left as it was. Gives the path of
// the backup of a file rewritten in place whose old contents could not be
// put back, and is empty otherwise.
std::string SafeFileWriter::Abandon()
{
    std::string keptBackup;
    if (touched_ && !backup_.RestoreInto(fd_))
        keptBackup = backup_.Keep();
    backup_.Discard();
    inPlace_ = touched_ = false;
    written_ = 0;
    DropNewFile();
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = -1;
    folderSyncable_ = false;
    name_.clear();
    pending_.clear();
    return keptBackup;
}

SaveTarget WhatSaveReplaces(const std::string& path)
{
    SaveTarget target;
    struct stat info {};
    if (path.empty())
        return target;
    RefusePlantedLinks(path);
    if (::lstat(path.c_str(), &info) != 0)
        return target;
    target.exists = true;
    target.link = S_ISLNK(info.st_mode);
    if (target.link) {
        target.file = ResolvedFolderPath(FollowLinks(path));
        target.fileExists = ::lstat(target.file.c_str(), &info) == 0;
    } else {
        target.file = path;
        target.fileExists = true;
    }
    return target;
}

}  // namespace files
