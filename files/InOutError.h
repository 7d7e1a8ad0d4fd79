// The I/O error raised by every task file operation that touches the disk.
#pragma once

#include <stdexcept>
#include <string>

namespace files {

class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int errorCode, std::string keptBackup = {});
    int ErrorCode() const { return errorCode_; }
    // Set only when a failed save could not put the file's old contents
    // back: the path of the copy that still holds them. what() stays the
    // standard text either way.
    const std::string& KeptBackup() const { return keptBackup_; }

private:
    int errorCode_;
    std::string keptBackup_;
};

// The standard text for a system error number: "File not found",
// "Invalid filename", "Too many open files", "File access denied",
// "Disk full", otherwise "I/O error <number>".
std::string InOutErrorText(int errorCode);

[[noreturn]] void RaiseInOutError(int errorCode, std::string keptBackup = {});

}  // namespace files
