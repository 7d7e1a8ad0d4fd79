// The lines of a UTF-8 text file (a byte order mark is allowed), as GIFT and
// Aiken are written: checked whole before the first line is given, so a
// file that is no UTF-8 text is refused at the line of its first bad byte.
#pragma once

#include <string_view>

namespace questionimport {

class Utf8Lines {
public:
    // Raises ImportError at the line of the first byte that is no UTF-8, or
    // of the first control character other than a tab and the line ends.
    explicit Utf8Lines(std::string_view fileBytes);

    // The next line without its line end (LF, CR LF or CR), not trimmed;
    // false after the last. `number` counts from 1.
    bool Next(std::string_view& line, int& number);

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
    int number_ = 0;
    bool done_ = false;
};

// `text` without spaces and tabs at either end.
std::string_view TrimSpaces(std::string_view text);

}  // namespace questionimport
