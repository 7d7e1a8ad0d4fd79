#include "TaskFileReader.h"

#include "InOutError.h"
#include "TaskFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace taskfile {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
constexpr unsigned char EndOfFileChar = 26;
constexpr unsigned char LastBlank = LastSkippedByte;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The first byte of [first, last) of code 26 or less, or `last`. LF, CR and
// the end-of-file character are all such bytes and ordinary text holds none,
// so a whole line is found by one scan that looks at eight bytes at a time:
// (word - 27 in every byte) & ~word & the high bits flags each byte below 27,
// and the lowest flag is always a true one (a false flag needs a borrow from
// a flagged byte below it).
const char* FindControlByte(const char* first, const char* last)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Ones = 0x0101010101010101u;
        constexpr std::uint64_t HighBits = 0x8080808080808080u;
        constexpr std::uint64_t Below = Ones * (EndOfFileChar + 1);
        while (last - first >= 8) {
            std::uint64_t word;
            std::memcpy(&word, first, sizeof word);
            const std::uint64_t flags = (word - Below) & ~word & HighBits;
            if (flags != 0)
                return first + std::countr_zero(flags) / 8;
            first += 8;
        }
    }
    while (first != last && Byte(*first) > EndOfFileChar)
        ++first;
    return first;
}
}  // namespace

TaskFileReader::TaskFileReader() : buffer_(BufferSize) {}

TaskFileReader::~TaskFileReader() { CloseTaskFile(); }

// A named pipe or a device would block the program or never end, so only a
// regular file is read (files::InputFile).
void TaskFileReader::OpenTaskFile(const std::string& path)
{
    CloseTaskFile();
    file_.Open(path);
    position_ = filled_ = consumed_ = 0;
    fileSize_ = file_.Size();
    atEnd_ = false;
    insideLine_ = false;
    unfinishedBytes_ = 0;
}

void TaskFileReader::CloseTaskFile()
{
    file_.Close();
    EndFile();
}

void TaskFileReader::EndFile()
{
    position_ = filled_ = 0;
    atEnd_ = true;
}

std::size_t TaskFileReader::BytesLeft() const
{
    const std::size_t unread = fileSize_ > consumed_ ? fileSize_ - consumed_ : 0;
    return unread + (filled_ - position_);
}

// Called when the buffer is used up; false at the end of the file.
bool TaskFileReader::FillBuffer()
{
    if (atEnd_)
        return false;
    const std::size_t got = file_.Read(buffer_.data(), buffer_.size());
    if (got == 0) {
        EndFile();
        return false;
    }
    position_ = 0;
    filled_ = got;
    consumed_ += filled_;
    if (visitor_)
        visitor_(std::string_view(buffer_.data(), filled_));
    return true;
}

void TaskFileReader::SetReadVisitor(ReadVisitor visitor) { visitor_ = std::move(visitor); }

// The buffer may still hold bytes of the lines, so the rest goes through a
// block of its own.
void TaskFileReader::ReadRestForVisitor()
{
    if (!file_.IsOpen() || !visitor_)
        return;
    std::vector<char> block(buffer_.size());
    while (consumed_ < fileSize_) {
        const std::size_t room = std::min(block.size(), fileSize_ - consumed_);
        const std::size_t got = file_.Read(block.data(), room);
        if (got == 0)
            return;
        consumed_ += got;
        visitor_(std::string_view(block.data(), got));
    }
}

std::string TaskFileReader::ReadFixedLine()
{
    std::string text;
    AppendFixedLine(text);
    return text;
}

bool TaskFileReader::ReadFixedLine(std::string& text, std::size_t limit)
{
    text.clear();
    // The read stops once past the limit, or takes a step more and ends the line.
    return AppendFixedLine(text, limit + 1) && text.size() <= limit;
}

// The bytes from here up to the next byte of code 26 or less, or to the end
// of what the buffer holds; the read moves past them.
std::string_view TaskFileReader::TakeText()
{
    const char* begin = buffer_.data() + position_;
    const char* stop = FindControlByte(begin, buffer_.data() + filled_);
    position_ += static_cast<std::size_t>(stop - begin);
    return {begin, stop};
}

// Whether `byte`, just taken, ends the line: LF, or CR directly followed by
// LF (taken too), or a CR at the end of the file. A CR not followed by LF
// belongs to no line end.
bool TaskFileReader::EndsLine(unsigned char byte)
{
    if (byte == '\n')
        return true;
    if (byte != '\r')
        return false;
    if (position_ == filled_ && !FillBuffer())
        return true;
    if (buffer_[position_] != '\n')
        return false;
    ++position_;
    return true;
}

// A CR that ends no line is dropped from the text. Once `text` is `stopAt`
// long the read stops between two steps, where no byte is half handled (a CR
// waiting for its LF is taken with it): the next call goes on as if it had
// never stopped, so a line reads the same in parts as whole. A step takes at
// most the rest of the buffer. True once the line has ended.
bool TaskFileReader::AppendFixedLine(std::string& text, std::size_t stopAt)
{
    try {
        for (;;) {
            if (text.size() >= stopAt)
                return false;
            if (position_ == filled_ && !FillBuffer())
                return true;
            text.append(TakeText());
            if (position_ == filled_)
                continue;
            const unsigned char byte = Byte(buffer_[position_++]);
            if (EndsLine(byte))
                return true;
            if (byte == EndOfFileChar) {
                SkipRestOfLine();
                return true;
            }
            if (byte != '\r')
                text.push_back(static_cast<char>(byte));
        }
    } catch (const std::bad_alloc&) {
        files::RaiseInOutError(ENOMEM);
    } catch (const std::length_error&) {
        files::RaiseInOutError(ENOMEM);
    }
}

void TaskFileReader::SkipRestOfLine()
{
    for (;;) {
        if (position_ == filled_ && !FillBuffer())
            return;
        TakeText();
        if (position_ == filled_)
            continue;
        const unsigned char byte = Byte(buffer_[position_++]);
        if (EndsLine(byte))
            return;
        if (byte == EndOfFileChar) {
            EndFile();
            return;
        }
    }
}

void TaskFileReader::SkipLines(int count)
{
    std::string dropped;
    for (int i = 0; i < count; ++i) {
        dropped.clear();
        AppendFixedLine(dropped);
    }
}

bool TaskFileReader::ReadBodyLine(std::string& text)
{
    text.clear();
    return AppendBodyLine(text);
}

// Skips the blank bytes before a body line; false when the body ends first.
bool TaskFileReader::SkipToBodyLine()
{
    for (;;) {
        if (position_ == filled_ && !FillBuffer())
            return false;
        const unsigned char byte = Byte(buffer_[position_]);
        if (byte == EndOfFileChar) {
            EndFile();
            return false;
        }
        if (byte > LastBlank)
            return true;
        ++position_;
    }
}

bool TaskFileReader::AppendBodyLine(std::string& text)
{
    if (!insideLine_ && !SkipToBodyLine())
        return false;
    insideLine_ = false;
    unfinishedBytes_ = 0;
    AppendFixedLine(text);
    return true;
}

void TaskFileReader::AppendBodyLines(std::string& text, std::vector<std::size_t>& ends)
{
    AppendBodyLines(text, ends, std::numeric_limits<std::size_t>::max());
}

// A line's end is recorded before the line counts as finished, so that when
// recording it fails the line is still the unfinished one a caller drops.
bool TaskFileReader::AppendBodyLines(std::string& text, std::vector<std::size_t>& ends,
                                     std::size_t bytes)
{
    const std::size_t stopAt = text.size() + std::min(bytes, text.max_size() - text.size());
    std::size_t lineStart = text.size() - unfinishedBytes_;
    try {
        while (text.size() < stopAt) {
            if (!insideLine_) {
                if (!SkipToBodyLine())
                    return false;
                insideLine_ = true;
                lineStart = text.size();
            }
            if (!AppendFixedLine(text, stopAt)) {
                unfinishedBytes_ = text.size() - lineStart;
                return true;
            }
            ends.push_back(text.size());
            insideLine_ = false;
            unfinishedBytes_ = 0;
        }
    } catch (const std::bad_alloc&) {
        unfinishedBytes_ = insideLine_ ? text.size() - lineStart : 0;
        files::RaiseInOutError(ENOMEM);
    } catch (...) {
        unfinishedBytes_ = insideLine_ ? text.size() - lineStart : 0;
        throw;
    }
    return true;
}

std::size_t TaskFileReader::UnfinishedLineBytes() const { return unfinishedBytes_; }

void ReadUnscrambledBody(TaskFileReader& reader, std::string& text, std::vector<std::size_t>& ends)
{
    ReadUnscrambledBodyPart(reader, text, ends, std::numeric_limits<std::size_t>::max());
}

// The bytes are unscrambled together once read: one pass over a block is far
// quicker than one per line. The scramble maps each byte on its own, so the
// part of a line read now can be unscrambled before the rest is read.
bool ReadUnscrambledBodyPart(TaskFileReader& reader, std::string& text,
                             std::vector<std::size_t>& ends, std::size_t bytes)
{
    const std::size_t start = text.size();
    const std::size_t room = start + reader.BytesLeft();
    // A line takes at least two bytes, a character and LF. Room for as many
    // ends as that allows costs address space only until they are written,
    // and spares copying them all whenever the table grows: with millions of
    // lines, one such copy holds everything up for a noticeable time.
    const std::size_t mostLines = ends.size() + reader.BytesLeft() / 2 + 1;
    try {
        if (text.capacity() < room)
            text.reserve(room);
        if (ends.capacity() < mostLines)
            ends.reserve(mostLines);
    } catch (const std::exception&) {
        // The lines may still fit as they come; reading reports it if not.
    }
    bool more = false;
    try {
        more = reader.AppendBodyLines(text, ends, bytes);
    } catch (...) {
        text.resize(text.size() - reader.UnfinishedLineBytes());
        UnscrambleInPlace(std::span(text).subspan(std::min(start, text.size())));
        throw;
    }
    UnscrambleInPlace(std::span(text).subspan(start));
    return more;
}

std::string_view PlainLineAsRead(std::string_view line)
{
    return line.substr(0, line.find(static_cast<char>(EndOfFileChar)));
}

}  // namespace taskfile
