// UTF-8 one character at a time, for the Qt-free libraries that read or
// show UTF-8 text: the question import's files, the results journal's
// records. A character is named by its code in Cp1251.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace taskfile {

// One character at the start of some bytes: its code and how many bytes it
// took; no bytes when they form no character.
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

// The character `bytes` (not empty) begin with. Well-formed UTF-8 only: no
// overlong forms, no surrogates.
Decoded DecodeUtf8(std::string_view bytes);

std::string EncodeUtf8(char32_t code);


}  // namespace taskfile
