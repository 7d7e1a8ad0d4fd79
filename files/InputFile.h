// A regular file read from its start to its end in pieces, such as a task
// file, that somebody else may have put there or the user picked by mistake.
//
// Only a regular file is opened, judged on the open file itself, never by its
// name: a folder, a named pipe, a device or a socket is refused, and opening
// never waits (a named pipe without a writer cannot hold the program). The
// user chose the name, so a link is read through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace files {

class InputFile {
public:
    InputFile() = default;
    ~InputFile() { Close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens `path`, closing any file open before. Raises EInOutError with the
    // standard text, EACCES ("File access denied") for what is not a regular
    // file.
    void Open(const std::string& path);
    // Up to `room` bytes into `into`; 0 at the end of the file. Raises
    // EInOutError when the system cannot read.
    std::size_t Read(char* into, std::size_t room);
    void Close() noexcept;

    bool IsOpen() const { return handle_ != Closed; }
    // The size when the file was opened.
    std::size_t Size() const { return size_; }

private:
    static constexpr std::intptr_t Closed = -1;
    std::intptr_t handle_ = Closed;  // a descriptor, or a Windows HANDLE
    std::size_t size_ = 0;
};

}  // namespace files
