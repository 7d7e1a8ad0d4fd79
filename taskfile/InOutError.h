// The I/O error raised by every task file operation that touches the disk.
#pragma once

#include <stdexcept>
#include <string>

namespace taskfile {

class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int errorCode);
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

// The standard text for a system error number: "File not found",
// "Invalid filename", "Too many open files", "File access denied",
// "Disk full", otherwise "I/O error <number>".
std::string InOutErrorText(int errorCode);

[[noreturn]] void RaiseInOutError(int errorCode);

}  // namespace taskfile
