/*
 * Turns the bytes of a text file into a list of questions, either all with four lettered answers
 * or all with one expected answer. ImportQuestions splits the bytes into trimmed Windows-1251
 * lines, groups these into blocks at empty lines, lets the first block decide the kind and parses
 * each block by it. A format fault stops the parsing with an ImportError naming its line, while a
 * character fault is only noted and weighed against it afterwards. ReadWholeFile is a separate
 * step that fetches a file's bytes and reports failures as I/O errors.
 */
#include "QuestionImport.h"

#include "Cp1251.h"
#include "InOutError.h"
#include "TaskFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace taskfile {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char Replacement = '?';

// ------------------------------------------------------------- characters --

// The code points of `bytes` when it is well-formed UTF-8 (no overlong
// forms, no surrogates), otherwise nothing.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes)
{
    std::u32string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t code = 0;
        // 80 to BF are continuation bytes, C0 and C1 could begin only overlong forms, and F5 and
        // above only codes past U+10FFFF, so none of them may lead.
        if (lead < 0x80)
            length = 1, code = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, code = lead & 0x07;
        else
            return std::nullopt;
        // Checked before the loop reads on, so a character cut off by the end of the bytes is
        // refused.
        if (i + static_cast<std::size_t>(length) > bytes.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            // Each continuation byte adds six bits: D0 AF gives 0x10, then 0x10 * 64 + 0x2F =
            // 0x42F, «Я».
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length, the least code that needs that many bytes. E0 80 AF decodes to 0x2F,
        // below 0x800, and is refused as overlong.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        text += code;
        i += static_cast<std::size_t>(length);
    }
    return text;
}

// The reverse of DecodeUtf8 for one character, without its checks: U+20AC becomes E2 82 AC. It
// serves the fault messages, which are UTF-8 while the imported text is Windows-1251.
std::string EncodeUtf8(char32_t code)
{
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

char32_t CharOfByte(unsigned char byte)
{
    return byte < 0x80 ? char32_t(byte) : char32_t(Cp1251UpperHalf[byte - 0x80]);
}

// The byte of `code` in Windows-1251; none for characters the code page
// lacks and for U+0098, which stands for its one unused code.
std::optional<char> ByteOfChar(char32_t code)
{
    if (code < 0x80)
        return static_cast<char>(code);
    if (code == 0x98)
        return std::nullopt;
    // The reverse of CharOfByte: a character found at entry 64 of the table is byte 0x80 + 64 =
    // 0xC0.
    const auto found = std::ranges::find(Cp1251UpperHalf, code);
    if (found == Cp1251UpperHalf.end())
        return std::nullopt;
    return static_cast<char>(0x80 + (found - Cp1251UpperHalf.begin()));
}

// No text box lets a teacher type these: a tab and the two line ends are the
// only control characters a question may hold, and line ends split lines here.
bool IsRefusedControl(char32_t code) { return (code < 0x20 && code != '\t') || code == 0x7F; }

std::string UnicodeName(char32_t code)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 20; shift >= 0; shift -= 4)
        hex += digits[(code >> shift) & 0xF];
    // Six digits are made and leading zeros dropped, but at least four digits stay: 0x41 gives
    // U+0041 and 0x1F600 gives U+1F600. For code 0 the search finds nothing, and the minimum still
    // leaves 0000.
    const std::size_t leadingZeros = std::min(hex.find_first_not_of('0'), hex.size() - 4);
    return "U+" + hex.substr(leadingZeros);
}

std::string CharacterFault(char32_t code)
{
    // Control characters come first because ByteOfChar accepts them; the last message, that the
    // code page lacks the character, would be untrue of them.
    if (IsRefusedControl(code))
        return "управляющий символ с кодом " + std::to_string(code) + " недопустим.";
    if (code == 0x98)
        return "код 0x98 не обозначает ни одного символа Windows-1251.";
    return "символ «" + EncodeUtf8(code) + "» (" + UnicodeName(code)
         + ") нельзя записать в кодировке Windows-1251.";
}

// ------------------------------------------------------------------ lines --

struct Line {
    int number;        // counting from 1
    std::string text;  // Windows-1251, without leading and trailing spaces and tabs
};

struct CharacterFaultAt {
    int line = 0;  // 0: none
    std::string fault;
};

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // The second search cannot fail, since the first has already found a character to keep.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Every line of the file in Windows-1251, characters the code page cannot
// hold replaced; the first such character is kept in `fault`.
std::vector<Line> SplitLines(std::string_view bytes, CharacterFaultAt& fault)
{
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    // The encoding is decided once for the whole file: a single malformed sequence makes every
    // line read as Windows-1251.
    const bool utf8 = DecodeUtf8(bytes).has_value();
    std::vector<Line> lines;
    int number = 1;
    for (std::size_t start = 0; start <= bytes.size(); ++number) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view raw = bytes.substr(start, end - start);
        // One carriage return before the line end belongs to it; any other stays in the line and
        // is refused as a control character.
        if (raw.ends_with('\r'))
            raw.remove_suffix(1);
        std::u32string characters;
        // A piece of valid UTF-8 cut at line ends is valid as well, since no byte of a longer
        // character equals a line end, so the result can be used unchecked.
        if (utf8)
            characters = *DecodeUtf8(raw);
        else
            std::ranges::transform(raw, std::back_inserter(characters),
                                   [](char c) { return CharOfByte(static_cast<unsigned char>(c)); });
        std::string text;
        for (const char32_t code : characters) {
            const std::optional<char> byte = ByteOfChar(code);
            if (!byte || IsRefusedControl(code)) {
                if (fault.line == 0)
                    fault = {number, CharacterFault(code)};
                text += Replacement;
            } else {
                text += *byte;
            }
        }
        lines.push_back({number, Trimmed(text)});
        start = end + 1;
    }
    return lines;
}

// Runs of non-empty lines, one per question.
std::vector<std::vector<Line>> SplitQuestions(const std::vector<Line>& lines)
{
    // Any number of empty lines before, between or after questions makes no block, so each block
    // has at least one line; the parsers rely on that when they take its first or last.
    std::vector<std::vector<Line>> blocks;
    bool inBlock = false;
    for (const Line& line : lines) {
        if (line.text.empty()) {
            inBlock = false;
            continue;
        }
        if (!inBlock)
            blocks.emplace_back();
        blocks.back().push_back(line);
        inBlock = true;
    }
    return blocks;
}

// ------------------------------------------------------------- the format --

std::string Cp1251(std::string_view utf8)
{
    // Meant for literals known to fit: malformed UTF-8 throws here, and a character outside the
    // code page would make the dereference below undefined.
    std::string bytes;
    const std::u32string characters = DecodeUtf8(utf8).value();
    for (const char32_t code : characters)
        bytes += *ByteOfChar(code);
    return bytes;
}

const std::string& AnswerLabel()
{
    // Converted on first use and then kept; it must be in Windows-1251 because it is compared with
    // lines in that encoding.
    static const std::string label = Cp1251("Ответ:");
    return label;
}

// For messages only, indexed by letter from 0 to 3. These are UTF-8 and would not match the
// Windows-1251 lines.
const std::array<std::string, 4> LetterNames = {"«а)»", "«б)»", "«в)»", "«г)»"};

struct AnswerLine {
    bool marked;
    int letter;  // 0 to 3
    std::string text;
};

// "а) текст" or "*а) текст": the letter and the text after one space.
std::optional<AnswerLine> ParseAnswerLine(const std::string& line)
{
    // The star must touch the letter: "* а) текст" is no answer line and counts as ordinary text.
    const bool marked = line.starts_with('*');
    const std::string rest = marked ? line.substr(1) : line;
    for (int letter = 0; letter < 4; ++letter) {
        const std::string opening = AnswerLetters[static_cast<std::size_t>(letter)] + ")";
        if (rest.starts_with(opening)) {
            std::string text = rest.substr(opening.size());
            // Further spaces stay part of the answer.
            if (text.starts_with(' '))
                text.erase(0, 1);
            return AnswerLine{marked, letter, text};
        }
    }
    return std::nullopt;
}

bool IsAnswerLine(const std::string& line) { return ParseAnswerLine(line).has_value(); }

bool IsExpectedAnswerLine(const std::string& line) { return line.starts_with(AnswerLabel()); }

std::string Numbered(int question) { return "у вопроса " + std::to_string(question) + " "; }

[[noreturn]] void Refuse(int line, const std::string& fault) { throw ImportError(line, fault); }

// `check` is the kind the first question settled, not the kind of the line refused.
[[noreturn]] void RefuseMixedKinds(int line, bool check)
{
    Refuse(line, check ? "ответ с буквой в проверочной работе: первый вопрос файла — вопрос "
                         "проверочной работы, а вопросы теста и проверочной работы смешивать нельзя."
                       : "строка «Ответ:» в тесте: первый вопрос файла — вопрос теста, а вопросы "
                         "теста и проверочной работы смешивать нельзя.");
}

int LineAfter(const std::vector<Line>& block) { return block.back().number + 1; }

// The question text: the lines up to the first that `endsText` accepts.
std::size_t TakeQuestionText(const std::vector<Line>& block, int question, bool check,
                             ImportedQuestion& imported)
{
    // Gives the index of the line that ended the text, or the block's size if none did; both
    // callers test for that before reading the line.
    std::size_t i = 0;
    for (; i < block.size(); ++i) {
        const std::string& text = block[i].text;
        if (check ? IsExpectedAnswerLine(text) : IsAnswerLine(text))
            break;
        // A line that opens like an answer of the other kind is refused, so it cannot be used
        // inside a question's text.
        if (check ? IsAnswerLine(text) : IsExpectedAnswerLine(text))
            RefuseMixedKinds(block[i].number, check);
        if (i > 0)
            imported.text += "\r\n";
        imported.text += text;
    }
    if (i == 0)
        Refuse(block[0].number, Numbered(question) + "нет текста вопроса.");
    return i;
}

void RefuseExtraLine(const Line& line, int question, bool check)
{
    // Either way this throws. A line of the other kind gets the message about mixing, and any
    // other line is merely one too many.
    if (check ? IsAnswerLine(line.text) : IsExpectedAnswerLine(line.text))
        RefuseMixedKinds(line.number, check);
    Refuse(line.number, Numbered(question) + (check ? "после строки «Ответ:» лишняя строка."
                                                    : "после ответа «г)» лишняя строка."));
}

ImportedQuestion ParseTestQuestion(const std::vector<Line>& block, int question)
{
    ImportedQuestion imported;
    std::size_t i = TakeQuestionText(block, question, false, imported);
    // Letter and line advance together, so the four answers must stand one per line and in order.
    for (int letter = 0; letter < 4; ++letter, ++i) {
        const std::string& name = LetterNames[static_cast<std::size_t>(letter)];
        if (i == block.size())
            Refuse(LineAfter(block), Numbered(question) + "нет ответа " + name + ".");
        if (IsExpectedAnswerLine(block[i].text))
            RefuseMixedKinds(block[i].number, false);
        const std::optional<AnswerLine> answer = ParseAnswerLine(block[i].text);
        // With «в)» straight after «а)», the letter expected is 1 and the one found is 2, so the
        // fault is a lacking «б)» on that line.
        if (!answer || answer->letter != letter)
            Refuse(block[i].number, Numbered(question) + "нет ответа " + name + ".");
        if (answer->text.empty())
            Refuse(block[i].number, Numbered(question) + "пустой ответ " + name + ".");
        // This and the test after the loop rely on `correct` being negative until a starred answer
        // sets it.
        if (answer->marked && imported.correct >= 0)
            Refuse(block[i].number, Numbered(question)
                                        + "второй ответ, отмеченный «*»: правильный ответ только один.");
        if (answer->marked)
            imported.correct = letter;
        imported.answers[static_cast<std::size_t>(letter)] = answer->text;
    }
    if (i < block.size())
        RefuseExtraLine(block[i], question, false);
    // Reached only when nothing follows the four answers, so block[i - 1] is the line of «г)».
    if (imported.correct < 0)
        Refuse(block[i - 1].number,
               Numbered(question) + "не отмечен правильный ответ: поставьте «*» перед его буквой.");
    return imported;
}

ImportedQuestion ParseCheckQuestion(const std::vector<Line>& block, int question)
{
    ImportedQuestion imported;
    const std::size_t i = TakeQuestionText(block, question, true, imported);
    if (i == block.size())
        Refuse(LineAfter(block), Numbered(question) + "нет строки «Ответ:».");
    // The label takes one byte a character in Windows-1251, so 6 bytes are cut off; its UTF-8 form
    // would be 11 bytes long.
    imported.expected = block[i].text.substr(AnswerLabel().size());
    if (imported.expected.starts_with(' '))
        imported.expected.erase(0, 1);
    if (imported.expected.empty())
        Refuse(block[i].number, Numbered(question) + "пустой ответ после «Ответ:».");
    // The expected answer is a single line, and it must be the last of its block.
    if (i + 1 < block.size())
        RefuseExtraLine(block[i + 1], question, true);
    return imported;
}

bool DecideKind(const std::vector<Line>& first)
{
    // Lettered answers are looked for first, so a block with both kinds makes the file a test and
    // its «Ответ:» line the one out of place.
    if (std::ranges::any_of(first, [](const Line& line) { return IsAnswerLine(line.text); }))
        return false;
    if (std::ranges::any_of(first, [](const Line& line) { return IsExpectedAnswerLine(line.text); }))
        return true;
    Refuse(LineAfter(first), Numbered(1) + "нет ни ответов «а)» – «г)», ни строки «Ответ:».");
}

ImportedQuestions ParseQuestions(const std::vector<Line>& lines)
{
    const std::vector<std::vector<Line>> blocks = SplitQuestions(lines);
    if (blocks.empty())
        Refuse(1, "в файле нет ни одного вопроса.");
    ImportedQuestions imported;
    imported.check = DecideKind(blocks.front());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const int question = static_cast<int>(b) + 1;
        // Tested question by question, so a fault in an earlier question is reported before the
        // excess.
        if (question > MaxQuestions)
            Refuse(blocks[b].front().number,
                   "вопрос " + std::to_string(question) + " лишний: в задании может быть не больше "
                       + std::to_string(MaxQuestions) + " вопросов.");
        imported.questions.push_back(imported.check ? ParseCheckQuestion(blocks[b], question)
                                                    : ParseTestQuestion(blocks[b], question));
    }
    return imported;
}

}  // namespace

// The number is kept beside the finished message because ImportQuestions compares faults by line.
ImportError::ImportError(int line, const std::string& fault)
    : std::runtime_error("Строка " + std::to_string(line) + ": " + fault), line_(line)
{
}

// A character fault counts where it stands: the first fault in the file is
// reported, whichever kind it is.
ImportedQuestions ImportQuestions(std::string_view fileBytes)
{
    CharacterFaultAt characterFault;
    const std::vector<Line> lines = SplitLines(fileBytes, characterFault);
    const auto refuseCharacter = [&] { Refuse(characterFault.line, characterFault.fault); };
    ImportedQuestions imported;
    try {
        imported = ParseQuestions(lines);
    } catch (const ImportError& error) {
        if (characterFault.line != 0 && characterFault.line <= error.Line())
            refuseCharacter();
        throw;
    }
    if (characterFault.line != 0)
        refuseCharacter();
    return imported;
}

// Opened without waiting, like a task file: a named pipe or a device is no
// text file and is refused as such.
std::string ReadWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        RaiseInOutError(errno);
    // Closes the descriptor on every way out, exceptions included. It is set up after the test of
    // `fd`, so it never gets a negative one.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        RaiseInOutError(errno);
    // A folder can be opened for reading as well and is turned away here, with the text "File
    // access denied".
    if (!S_ISREG(status.st_mode))
        RaiseInOutError(EACCES);
    std::string bytes;
    char block[65536];
    for (;;) {
        // A read may give fewer bytes than asked for, so only a count of 0 means the end of the
        // file.
        const ssize_t count = ::read(fd, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            RaiseInOutError(errno);
        if (count == 0)
            return bytes;
        bytes.append(block, static_cast<std::size_t>(count));
    }
}

}  // namespace taskfile
