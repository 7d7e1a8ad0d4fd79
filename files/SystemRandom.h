// Random bytes from the operating system's own source, the one keys are
// made from: for seeds, so that what a program draws differs on every run.
//
// The same on every system the programs build for. The POSIX version
// (SystemRandom.cpp) asks getentropy(), the Windows one
// (win/SystemRandom_win.cpp) BCryptGenRandom with the system's preferred
// generator: each fills up to MaxSystemRandomBytes in a single call of the
// system and is never a generator of the program's own.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace files {

// The most bytes one call may ask for: getentropy()'s limit.
inline constexpr std::size_t MaxSystemRandomBytes = 256;

// Fills `bytes` (at most MaxSystemRandomBytes; fewer are fine, none is a
// no-op that asks nothing) from the system's source in one call. It may wait
// only while the system's source is not yet seeded after boot. Raises
// EInOutError with the system's error number when the system gives none, or
// EINVAL for a larger request; `bytes` is then not to be used.
void FillFromSystemRandom(std::span<std::byte> bytes);

// `count` bytes from the system's source, in as many calls of
// FillFromSystemRandom as it takes: for what another account must not guess,
// such as names of files in a folder others write into. Raises as it does.
std::string RandomBytes(std::size_t count);

// `count` random lower-case Latin letters or digits, each of 36 equally
// likely: a name part that reads the same on a file system that ignores case.
std::string RandomNamePart(std::size_t count);

}  // namespace files
