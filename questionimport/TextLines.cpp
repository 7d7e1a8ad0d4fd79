/*
 * Splits UTF-8 text into numbered lines without copying it. The constructor drops a byte order
 * mark and runs CheckUtf8 over all the rest, so Next can cut at line ends without looking for
 * faults. The lines are views into the caller's bytes, which must outlive them and the Utf8Lines
 * object.
 */
#include "TextLines.h"

#include "Characters.h"
#include "QuestionImport.h"

namespace questionimport {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

void CheckUtf8(std::string_view bytes)
{
    int line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The CR of a CR LF pair is not counted; its LF counts the line on a later turn, which
        // keeps these numbers equal to those Next gives.
        if (byte == '\n' || (byte == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
            ++i;
            continue;
        }
        if (byte < 0x80) {
            if (byte != '\r' && IsRefusedControl(byte))
                throw ImportError(line, CharacterFault(byte) + " Это не текст вопросов.");
            ++i;
            continue;
        }
        const Decoded decoded = DecodeUtf8(bytes.substr(i));
        if (decoded.length == 0)
            throw ImportError(line, "испорченный символ в кодировке UTF-8: этот формат читается только в UTF-8.");
        i += decoded.length;
    }
}

}  // namespace

Utf8Lines::Utf8Lines(std::string_view fileBytes) : bytes_(fileBytes)
{
    if (bytes_.starts_with(Utf8ByteOrderMark))
        bytes_.remove_prefix(Utf8ByteOrderMark.size());
    CheckUtf8(bytes_);
}

bool Utf8Lines::Next(std::string_view& line, int& number)
{
    if (done_)
        return false;
    number = ++number_;
    const std::size_t end = bytes_.find_first_of("\r\n", position_);
    // What follows the last line end is a line too, even when empty: "a\n" gives "a" and then "",
    // and an empty file gives one empty line.
    if (end == std::string_view::npos) {
        line = bytes_.substr(position_);
        done_ = true;
        return true;
    }
    line = bytes_.substr(position_, end - position_);
    position_ = end + (bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n' ? 2 : 1);
    return true;
}

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace questionimport
