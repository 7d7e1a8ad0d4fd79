// Random bytes from the operating system's own generator, for what another
// account must not guess: names of files in a folder others write into.
#pragma once

#include <cstddef>
#include <string>

namespace files {

// `count` bytes from the system's generator (getrandom). Raises EInOutError
// when the system gives none.
std::string RandomBytes(std::size_t count);

// `count` random lower-case Latin letters or digits, each of 36 equally
// likely: a name part that reads the same on a file system that ignores case.
std::string RandomNamePart(std::size_t count);

}  // namespace files
