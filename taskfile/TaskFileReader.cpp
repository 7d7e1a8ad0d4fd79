#include "TaskFileReader.h"

#include "InOutError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace taskfile {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
constexpr int EndOfFileChar = 26;
constexpr int NoByte = -1;
}  // namespace

TaskFileReader::TaskFileReader() : buffer_(BufferSize) {}

TaskFileReader::~TaskFileReader() { CloseTaskFile(); }

void TaskFileReader::OpenTaskFile(const std::string& path)
{
    CloseTaskFile();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        RaiseInOutError(errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        RaiseInOutError(EISDIR);
    }
    fd_ = fd;
    position_ = filled_ = 0;
    atEnd_ = false;
}

void TaskFileReader::CloseTaskFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    atEnd_ = true;
}

int TaskFileReader::PeekByte()
{
    if (position_ == filled_) {
        if (atEnd_)
            return NoByte;
        ssize_t got;
        do {
            got = ::read(fd_, buffer_.data(), buffer_.size());
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            RaiseInOutError(errno);
        position_ = 0;
        filled_ = static_cast<std::size_t>(got);
        if (got == 0) {
            atEnd_ = true;
            return NoByte;
        }
    }
    return static_cast<unsigned char>(buffer_[position_]);
}

int TaskFileReader::NextByte()
{
    const int byte = PeekByte();
    if (byte != NoByte)
        ++position_;
    return byte;
}

// The line end is LF or CR LF; a CR not followed by LF belongs to no line end
// and is dropped from the text.
std::string TaskFileReader::ReadFixedLine()
{
    std::string text;
    for (;;) {
        const int byte = NextByte();
        if (byte == NoByte || byte == '\n')
            return text;
        if (byte == '\r') {
            if (PeekByte() == '\n') {
                NextByte();
                return text;
            }
            continue;
        }
        if (byte == EndOfFileChar) {
            SkipRestOfLine();
            return text;
        }
        text.push_back(static_cast<char>(byte));
    }
}

void TaskFileReader::SkipRestOfLine()
{
    for (;;) {
        const int byte = NextByte();
        if (byte == NoByte || byte == '\n')
            return;
        if (byte == '\r' && PeekByte() == '\n') {
            NextByte();
            return;
        }
        if (byte == EndOfFileChar) {
            position_ = filled_;
            atEnd_ = true;
            return;
        }
    }
}

void TaskFileReader::SkipLines(int count)
{
    for (int i = 0; i < count; ++i)
        ReadFixedLine();
}

bool TaskFileReader::ReadBodyLine(std::string& text)
{
    for (;;) {
        const int byte = PeekByte();
        if (byte == NoByte)
            return false;
        if (byte == EndOfFileChar) {
            position_ = filled_;
            atEnd_ = true;
            return false;
        }
        if (byte > ' ')
            break;
        NextByte();
    }
    text = ReadFixedLine();
    return true;
}

}  // namespace taskfile
