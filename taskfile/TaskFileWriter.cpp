#include "TaskFileWriter.h"

#include "InOutError.h"
#include "TaskFile.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace taskfile {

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

// The path of the file that `path` stands for: while it names a symbolic
// link, the link's text, a relative one taken from the link's own folder.
// A dangling link gives the missing path it points to.
std::string FollowLinks(std::string path)
{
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

// The name through which an open file, even one without a name, can be linked.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }
}  // namespace

TaskFileWriter::TaskFileWriter() : random_(std::random_device{}()) {}

TaskFileWriter::~TaskFileWriter() { Abandon(); }

void TaskFileWriter::CreateTaskFile(const std::string& path)
{
    Abandon();
    if (path.empty())
        RaiseInOutError(ENOENT);

    const std::string file = FollowLinks(path);
    mode_t mode = NewFileMode();
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            RaiseInOutError(EISDIR);
        if (::access(file.c_str(), W_OK) != 0)
            RaiseInOutError(errno);
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        RaiseInOutError(errno);
    }

    const std::string folder = FolderOf(file);
    if (folder.size() == file.size())
        RaiseInOutError(ENOENT);
    OpenFolder(folder.empty() ? std::string(".") : folder);
    name_ = file.substr(folder.size());
    if (!OpenUnnamedFile(mode))
        OpenNamedFile(mode);
    if (::fchmod(fd_, mode) != 0)
        Fail(errno);
}

void TaskFileWriter::OpenFolder(const std::string& folder)
{
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folderSyncable_ = folderFd_ >= 0;
#ifdef O_PATH
    // A folder we may write in but not list can still be worked in, unsynced.
    if (folderFd_ < 0 && errno == EACCES)
        folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    if (folderFd_ < 0)
        Fail(errno);
}

// An unnamed file vanishes with the process, however it ends; it is used only
// where the file system offers it and /proc can link it in at the end.
bool TaskFileWriter::OpenUnnamedFile(mode_t mode)
{
#ifdef O_TMPFILE
    const int fd = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    struct stat opened {};
    struct stat seen {};
    if (::fstat(fd, &opened) != 0 || ::stat(ProcPath(fd).c_str(), &seen) != 0
        || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    unnamed_ = true;
    return true;
#else
    (void)mode;
    return false;
#endif
}

void TaskFileWriter::OpenNamedFile(mode_t mode)
{
    ClaimTemporaryName([&](const std::string& name) {
        fd_ = ::openat(folderFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd_ >= 0;
    });
}

void TaskFileWriter::LinkUnnamedFile()
{
    const std::string source = ProcPath(fd_);
    ClaimTemporaryName([&](const std::string& name) {
        return ::linkat(AT_FDCWD, source.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    unnamed_ = false;
}

// Tries new temporary names until `create` makes a file of one; a name that
// is taken is tried again, any other error fails the save.
void TaskFileWriter::ClaimTemporaryName(const std::function<bool(const std::string&)>& create)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = NewTemporaryName();
        if (create(name)) {
            temporary_ = name;
            return;
        }
        if (errno != EEXIST)
            Fail(errno);
    }
    Fail(EEXIST);
}

// Short whatever the target's name: ".tsk" and eight random letters or digits.
std::string TaskFileWriter::NewTemporaryName()
{
    static constexpr char Symbols[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Symbols - 2);
    std::string name = ".tsk";
    for (int i = 0; i < 8; ++i)
        name.push_back(Symbols[pick(random_)]);
    return name;
}

void TaskFileWriter::WritePlainLine(const std::string& text) { Append(text + "\r\n"); }

void TaskFileWriter::WriteBytes(std::string_view bytes) { Append(bytes); }

void TaskFileWriter::WriteScrambledLine(const std::string& text)
{
    WritePlainLine(Scramble(text));
}

void TaskFileWriter::WriteFillerLines()
{
    std::uniform_int_distribution<int> code(FillerFirstCode, FillerLastCode);
    for (int line = 0; line < FillerLineCount; ++line) {
        std::string text;
        for (int i = 0; i < FillerLineLength; ++i)
            text.push_back(static_cast<char>(code(random_)));
        WritePlainLine(text);
    }
}

void TaskFileWriter::Append(std::string_view bytes)
{
    if (fd_ < 0)
        RaiseInOutError(EBADF);
    pending_ += bytes;
    if (pending_.size() >= FlushThreshold)
        WriteOut();
}

void TaskFileWriter::WriteOut()
{
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t wrote = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        done += static_cast<std::size_t>(wrote);
    }
    pending_.clear();
}

void TaskFileWriter::CloseTaskFile()
{
    if (fd_ < 0)
        RaiseInOutError(EBADF);
    WriteOut();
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
    const bool synced = !folderSyncable_ || ::fsync(folderFd_) == 0 || errno == EINVAL;
    const int syncError = errno;
    Abandon();
    if (!synced)
        RaiseInOutError(syncError);
}

void TaskFileWriter::Fail(int errorCode)
{
    Abandon();
    RaiseInOutError(errorCode);
}

// Drops an unfinished save: the target is left as it was.
void TaskFileWriter::Abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    unnamed_ = false;
    if (!temporary_.empty())
        ::unlinkat(folderFd_, temporary_.c_str(), 0);
    temporary_.clear();
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = -1;
    folderSyncable_ = false;
    name_.clear();
    pending_.clear();
}

void SaveFileSafely(const std::string& path, std::string_view bytes)
{
    TaskFileWriter writer;
    writer.CreateTaskFile(path);
    writer.WriteBytes(bytes);
    writer.CloseTaskFile();
}

}  // namespace taskfile
