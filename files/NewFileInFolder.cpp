#include "NewFileInFolder.h"

#include "FileBackup.h"
#include "InOutError.h"
#include "SystemRandom.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Names tried before giving up. The caller's names hold a random part, so a
// taken one is chance (or a folder filled against us, which runs out of room
// long before this); the bound is only there for a file system that answers
// every name as taken.
constexpr int MaxAttempts = 1000000;
// Random temporary names tried before giving up; as above, each is taken
// only by chance.
constexpr int TemporaryAttempts = 1000;
// Read and write for the writer, read for the folder's group, nothing for
// anyone else, whatever the umask: in a folder whose group is the
// teachers' (set-group-ID, so every new file takes it) the teacher reads
// every record and no student reads another's. Where the folder has a
// default access list, its entries are capped at read the same way.
constexpr mode_t NewFileMode = 0640;

NewFileHook& Hook()
{
    static NewFileHook hook;
    return hook;
}

// Whether the step goes on; the error the hook fails it with is left in errno.
bool Go(NewFileStep step, const std::string& name = {})
{
    const int error = Hook() ? Hook()(step, name) : 0;
    errno = error;
    return error == 0;
}

// Gives the new file its mode whatever the umask; a file system that keeps
// no modes of its own (one of another system, mounted) has the file as its
// mount options say.
bool TakeMode(int fd)
{
    return ::fchmod(fd, NewFileMode) == 0 || errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS;
}

// The file systems that keep a single name per file.
bool CannotLink(int errorCode)
{
    return errorCode == EPERM || errorCode == EOPNOTSUPP || errorCode == ENOSYS
        || errorCode == EMLINK;
}

class NewFile {
public:
    NewFile() = default;
    ~NewFile()
    {
        Drop();
        if (folderFd_ >= 0)
            ::close(folderFd_);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    std::string Write(const std::string& folder,
                      const std::function<std::string(int attempt)>& nameFor, std::string_view bytes)
    {
        OpenFolder(folder);
        if (!OpenUnlinked() || !TakeMode(fd_) || !Go(NewFileStep::Write, temporary_)
            || !WriteAll(fd_, bytes) || ::fsync(fd_) != 0)
            Fail();
        std::string name;
        if (Link(nameFor, name)) {
            RemoveIfOurs(temporary_);
            temporary_.clear();
        } else {
            Drop();
            name = Create(nameFor, bytes);
        }
        // The new name must survive a power cut as well as the bytes.
        if (syncable_ && !SyncFolder(folderFd_))
            Fail(name);
        Drop();
        return name;
    }

private:
    // Followed as far as the folder itself: its path is the classroom's
    // setting. Inside it nothing is followed.
    void OpenFolder(const std::string& folder)
    {
        // A folder students may add to but not list is still worked in, unsynced.
        folderFd_ = OpenWorkFolder(folder, syncable_);
        if (folderFd_ < 0)
            Fail();
        struct stat status {};
        if (::fstat(folderFd_, &status) != 0)
            Fail();
        if (!S_ISDIR(status.st_mode))
            Fail(ENOTDIR);
    }

    // A file that no name in the folder leads to, or one under a hidden
    // temporary name that nothing else has.
    bool OpenUnlinked()
    {
        if (Go(NewFileStep::OpenUnnamed)) {
            fd_ = OpenUnnamedFile(folderFd_, NewFileMode);
            if (fd_ >= 0)
                return true;
        }
        for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
            temporary_ = ".rec" + RandomNamePart(12);
            fd_ = ::openat(folderFd_, temporary_.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
            if (fd_ >= 0)
                return true;
            temporary_.clear();
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Links the written file under the first free name; false where the
    // folder's file system links nothing, or the temporary file's name was
    // taken from it.
    bool Link(const std::function<std::string(int attempt)>& nameFor, std::string& name)
    {
        if (!ProcShowsFile(fd_))
            return false;
        const std::string source = ProcPath(fd_);
        for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
            name = nameFor(attempt);
            if (Go(NewFileStep::Link, name)
                && ::linkat(AT_FDCWD, source.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (CannotLink(errno) || (errno == ENOENT && LostItsName()))
                return false;
            if (errno != EEXIST)
                Fail();
        }
        Fail(EEXIST);
    }

    // Each name made exclusively and written through its own descriptor,
    // left open; a name that no longer holds the file once written was taken
    // from it.
    std::string Create(const std::function<std::string(int attempt)>& nameFor, std::string_view bytes)
    {
        for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
            const std::string name = nameFor(attempt);
            if (Go(NewFileStep::Create, name))
                fd_ = ::openat(folderFd_, name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
            if (fd_ < 0 && errno == EEXIST)
                continue;
            if (fd_ < 0)
                Fail();
            if (!TakeMode(fd_) || !Go(NewFileStep::Write, name) || !WriteAll(fd_, bytes)
                || ::fsync(fd_) != 0)
                Fail(name);
            if (Holds(name))
                return name;
            ::close(fd_);
            fd_ = -1;
        }
        Fail(EEXIST);
    }

    // Whether the temporary file has lost its name to another process: a
    // file without names that was not made as such cannot be linked again.
    bool LostItsName() const
    {
        struct stat opened {};
        return !temporary_.empty() && ::fstat(fd_, &opened) == 0 && opened.st_nlink == 0;
    }

    // Whether `name` in the folder is the open file itself, not a link.
    bool Holds(const std::string& name) const
    {
        struct stat named {};
        struct stat opened {};
        return ::fstatat(folderFd_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && ::fstat(fd_, &opened) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino;
    }

    // Removes `name` where it still holds the open file: a name another
    // process has taken meanwhile is its own.
    void RemoveIfOurs(const std::string& name) const
    {
        if (!name.empty() && fd_ >= 0 && Holds(name))
            ::unlinkat(folderFd_, name.c_str(), 0);
    }

    // Closes the file, without its temporary name.
    void Drop()
    {
        RemoveIfOurs(temporary_);
        temporary_.clear();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // Fails with errno, or `errorCode`; the file goes, and the name it was
    // given where it has one.
    [[noreturn]] void Fail(const std::string& name = {}) { Fail(errno, name); }
    [[noreturn]] void Fail(int errorCode, const std::string& name = {})
    {
        RemoveIfOurs(name);
        Drop();
        RaiseInOutError(errorCode);
    }

    int folderFd_ = -1;
    bool syncable_ = false;
    int fd_ = -1;
    std::string temporary_;  // the open file's name in the folder, if it has one
};

}  // namespace

std::string WriteNewFileInFolder(const std::string& folder,
                                 const std::function<std::string(int attempt)>& nameFor,
                                 std::string_view bytes)
{
    return NewFile().Write(folder, nameFor, bytes);
}

void SetNewFileHook(NewFileHook hook) { Hook() = std::move(hook); }

}  // namespace files
