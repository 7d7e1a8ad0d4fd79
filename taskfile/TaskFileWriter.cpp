#include "TaskFileWriter.h"

#include "InOutError.h"
#include "TaskFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace taskfile {

namespace {
constexpr std::size_t FlushThreshold = 64 * 1024;

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
}  // namespace

TaskFileWriter::TaskFileWriter() : random_(std::random_device{}()) {}

TaskFileWriter::~TaskFileWriter() { Abandon(); }

void TaskFileWriter::CreateTaskFile(const std::string& path)
{
    Abandon();
    if (path.empty())
        RaiseInOutError(ENOENT);

    mode_t mode = NewFileMode();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            RaiseInOutError(EISDIR);
        if (::access(path.c_str(), W_OK) != 0)
            RaiseInOutError(errno);
        mode = info.st_mode & 07777;
    }

    const std::filesystem::path target(path);
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        RaiseInOutError(errno);
    fd_ = fd;
    target_ = path;
    temporary_ = temporary;
    if (::fchmod(fd_, mode) != 0)
        Fail(errno);
}

void TaskFileWriter::WritePlainLine(const std::string& text) { Append(text + "\r\n"); }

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

void TaskFileWriter::Append(const std::string& bytes)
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
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        Fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        Fail(errno);
    temporary_.clear();
    target_.clear();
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
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    target_.clear();
    pending_.clear();
}

}  // namespace taskfile
