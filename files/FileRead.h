// Reading a whole file that somebody else may have put there: a file in a
// folder every student can write into, or a file picked by mistake.
//
// Only a regular file is read. It is opened without blocking (a FIFO would
// otherwise hold the program in open() until a writer comes) and checked with
// fstat on the open descriptor, never by its name, so that a name swapped
// between the check and the read cannot lead anywhere else. The read stops at
// `limit` bytes: a device such as /dev/zero, or a file that grows while it is
// read, cannot take more memory than that.
#pragma once

#include "FileOwner.h"
#include "InOutError.h"

#include <cstddef>
#include <string>

namespace files {

enum class LastLink {
    Follow,  // the user chose the name: a symbolic link is read through
    Refuse,  // the program chose the name: a symbolic link is not opened
};

// Raised when the file holds more than the limit; ErrorCode() is EFBIG.
class EFileTooLarge : public EInOutError {
public:
    EFileTooLarge();
};

// The whole regular file at `path`, at most `limit` bytes. Raises
// EInOutError with the standard text when it cannot be opened or read, with
// ELOOP ("I/O error 40") for a refused link and EACCES ("File access
// denied") for anything that is not a regular file (a folder, FIFO, device
// or socket); EFileTooLarge when the file holds more than `limit` bytes,
// known from its size before anything is read where it can be.
std::string ReadRegularFile(const std::string& path, std::size_t limit, LastLink link);

// The same read, and who owns the file that was read: told by the open
// file, so it is the owner of those very bytes.
struct OwnedBytes {
    std::string bytes;
    FileOwner owner;
};
OwnedBytes ReadRegularFileAndOwner(const std::string& path, std::size_t limit, LastLink link);

}  // namespace files
