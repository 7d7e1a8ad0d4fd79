// Characters of the files questions are imported from: UTF-8 read and
// written by hand, and the texts of a bank turned into Windows-1251, the
// code page of the task file (taskfile/Cp1251), with the faults of what it
// cannot hold. Shared by every import format.
#pragma once

#include "Utf8.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace questionimport {

// UTF-8 read and written one character at a time, as the journal does.
using taskfile::Decoded;
using taskfile::DecodeUtf8;
using taskfile::EncodeUtf8;

// The Windows-1251 byte of a character of an imported text; none for
// characters the code page lacks and for U+0098. A task file's byte 152
// reads as U+0098 so that any bytes survive the round trip, but in a file
// being imported, in either encoding, it means no character at all.
std::optional<char> ImportedByte(char32_t code);

// No text box lets a teacher type these: a tab and the two line ends are the
// only control characters a question may hold.
bool IsRefusedControl(char32_t code);

// Why `code` cannot go into a task file, as the end of a message (UTF-8):
// "символ «×» (U+00D7) нельзя записать в кодировке Windows-1251."
std::string CharacterFault(char32_t code);

// Windows-1251 of UTF-8 text, or the first character it cannot hold.
struct Converted {
    std::string bytes;
    std::optional<char32_t> refused;
};
Converted ToCp1251(std::string_view utf8);
// UTF-8 of Windows-1251 bytes.
std::string FromCp1251(std::string_view bytes);

}  // namespace questionimport
