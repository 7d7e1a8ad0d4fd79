// The bounded read of a regular file already opened and checked, shared by
// the POSIX readers of this library (not part of its interface).
#pragma once

#include <cstddef>
#include <string>

namespace files {

// The bytes of the open regular file `fd` from where it stands, whose fstat
// gave `size`, at most `limit` of them. Raises EFileTooLarge past the limit
// (at once when `size` is past it), EInOutError when a read fails.
std::string ReadOpenFile(int fd, long long size, std::size_t limit);

}  // namespace files
