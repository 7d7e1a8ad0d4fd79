#include "QuestionImport.h"

#include "Characters.h"
#include "Cp1251.h"
#include "FileRead.h"
#include "QuestionGap.h"
#include "TaskFile.h"
#include "Utf8.h"

#include <algorithm>
#include <optional>

namespace questionimport {

using namespace taskfile;

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";

[[noreturn]] void Refuse(int line, const std::string& fault) { throw ImportError(line, fault); }

Decoded DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    if (bytes.size() < 2)
        return {};
    const char32_t high = unit(0);
    if (high < 0xD800 || high > 0xDFFF)
        return {high, 2};
    if (high > 0xDBFF || bytes.size() < 4)
        return {};
    const char32_t low = unit(2);
    if (low < 0xDC00 || low > 0xDFFF)
        return {};
    return {0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00), 4};
}

// -------------------------------------------------------------- encodings --

enum class Encoding { Utf8, Cp1251, Utf16LittleEndian, Utf16BigEndian };

// UTF-16 is known by its byte order mark alone. Otherwise the file is UTF-8
// when its bytes are UTF-8, and Windows-1251 when they are not: one stray
// byte anywhere makes the whole file Windows-1251, so no line on its own
// can tell. The bytes are looked at, not decoded, and only as far as needed:
// to the first byte that is no UTF-8 (the file is Windows-1251), or to the
// first control byte that no text holds, which refuses the file at its line
// in either encoding (the bytes before it, being UTF-8, are read as UTF-8),
// or to the end of a UTF-8 file. A file that is no text thus stops the scan
// within its first bytes. `bytes` loses its byte order mark.
Encoding DecideEncoding(std::string_view& bytes)
{
    if (bytes.starts_with(Utf16LittleEndianMark) || bytes.starts_with(Utf16BigEndianMark)) {
        const bool bigEndian = bytes.starts_with(Utf16BigEndianMark);
        bytes.remove_prefix(Utf16LittleEndianMark.size());
        return bigEndian ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
    }
    if (bytes.starts_with(Utf8ByteOrderMark))
        bytes.remove_prefix(Utf8ByteOrderMark.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            if (byte != '\r' && byte != '\n' && IsRefusedControl(byte))
                return Encoding::Utf8;
            ++i;
            continue;
        }
        const Decoded decoded = DecodeUtf8(bytes.substr(i));
        if (decoded.length == 0)
            return Encoding::Cp1251;
        i += decoded.length;
    }
    return Encoding::Utf8;
}

std::string EncodingName(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? "UTF-8" : encoding == Encoding::Cp1251 ? "Windows-1251" : "UTF-16";
}

// ------------------------------------------------------------------ lines --

struct Line {
    int number = 0;    // counting from 1
    std::string text;  // Windows-1251, without leading and trailing spaces and tabs
};

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The lines of a file one at a time, in Windows-1251. A line is decoded only
// when it is asked for, and the first character the code page cannot hold,
// or that no text holds, refuses the file there and then.
class LineReader {
public:
    explicit LineReader(std::string_view fileBytes) : bytes_(fileBytes), encoding_(DecideEncoding(bytes_)) {}

    // The next line; false after the last. A file with n line ends has n + 1
    // lines, the last one empty when the file ends with a line end.
    bool Next(Line& line);
    int LinesRead() const { return number_; }

private:
    Decoded DecodeAt(std::size_t position) const;

    std::string_view bytes_;
    Encoding encoding_;
    std::size_t position_ = 0;
    int number_ = 0;
    bool done_ = false;
};

Decoded LineReader::DecodeAt(std::size_t position) const
{
    const std::string_view rest = bytes_.substr(position);
    switch (encoding_) {
    case Encoding::Cp1251:
        return {CharOfByte(static_cast<unsigned char>(rest[0])), 1};
    case Encoding::Utf8:
        return DecodeUtf8(rest);
    case Encoding::Utf16LittleEndian:
    case Encoding::Utf16BigEndian:
        break;
    }
    return DecodeUtf16(rest, encoding_ == Encoding::Utf16BigEndian);
}

bool LineReader::Next(Line& line)
{
    if (done_)
        return false;
    ++number_;
    std::string text;
    for (;;) {
        if (position_ == bytes_.size()) {
            done_ = true;
            break;
        }
        const Decoded decoded = DecodeAt(position_);
        if (decoded.length == 0)
            Refuse(number_, "испорченный символ в кодировке " + EncodingName(encoding_) + ".");
        position_ += decoded.length;
        if (decoded.code == '\n')
            break;
        if (decoded.code == '\r') {
            if (position_ == bytes_.size()) {
                done_ = true;
                break;
            }
            const Decoded next = DecodeAt(position_);
            if (next.length != 0 && next.code == '\n') {
                position_ += next.length;
                break;
            }
        }
        const std::optional<char> byte = ImportedByte(decoded.code);
        if (!byte || IsRefusedControl(decoded.code))
            Refuse(number_, CharacterFault(decoded.code));
        text += *byte;
    }
    line = {number_, Trimmed(text)};
    return true;
}

// ------------------------------------------------------------- the format --

const std::string& AnswerLabel()
{
    static const std::string label = ToCp1251("Ответ:").bytes;
    return label;
}

const std::array<std::string, 4> LetterNames = {"«а)»", "«б)»", "«в)»", "«г)»"};

struct ImportedAnswer {
    bool marked;
    int letter;  // 0 to 3
    std::string text;
};

std::string_view WithoutMark(std::string_view line)
{
    if (line.starts_with('*'))
        line.remove_prefix(1);
    return line;
}

// "а) текст" or "*а) текст": the letter and the text after one space.
std::optional<ImportedAnswer> ParseAnswerLine(const std::string& line)
{
    const std::string_view rest = WithoutMark(line);
    for (int letter = 0; letter < 4; ++letter) {
        const std::string opening = AnswerLetters[static_cast<std::size_t>(letter)] + ")";
        if (rest.starts_with(opening)) {
            std::string_view text = rest.substr(opening.size());
            if (text.starts_with(' '))
                text.remove_prefix(1);
            return ImportedAnswer{line.starts_with('*'), letter, std::string(text)};
        }
    }
    return std::nullopt;
}

bool IsAnswerLine(const std::string& line) { return ParseAnswerLine(line).has_value(); }

bool IsExpectedAnswerLine(const std::string& line) { return line.starts_with(AnswerLabel()); }

// What a line that opens like an answer with the wrong kind of letter should
// have had, where answer `expected` belongs: a capital А to Г is named as its
// small letter, a Latin a to d (either case) as the letter due there, which
// is what a teacher writing a), b), c), d) means.
std::optional<std::string> LetterSlip(std::string_view line, int expected)
{
    const std::string_view rest = WithoutMark(line);
    if (rest.size() < 2 || rest[1] != ')')
        return std::nullopt;
    const auto letter = static_cast<unsigned char>(rest[0]);
    const std::string shown = "«" + EncodeUtf8(CharOfByte(letter)) + ")»";
    if ((letter >= 'a' && letter <= 'd') || (letter >= 'A' && letter <= 'D'))
        return shown + " — латинская буква; нужна русская "
             + LetterNames[static_cast<std::size_t>(expected)] + ".";
    constexpr unsigned char CapitalA = 0xC0;  // А; Б, В and Г follow
    if (letter >= CapitalA && letter < CapitalA + 4)
        return shown + " — заглавная буква; нужна строчная " + LetterNames[letter - CapitalA] + ".";
    return std::nullopt;
}

std::string Numbered(int question) { return "у вопроса " + std::to_string(question) + " "; }

[[noreturn]] void RefuseMixedKinds(int line, bool check)
{
    Refuse(line, check ? "ответ с буквой в проверочной работе: первый вопрос файла — вопрос "
                         "проверочной работы, а вопросы теста и проверочной работы смешивать нельзя."
                       : "строка «Ответ:» в тесте: первый вопрос файла — вопрос теста, а вопросы "
                         "теста и проверочной работы смешивать нельзя.");
}

// The questions, a line at a time: each fault of the format is raised at the
// line that shows it, so nothing after the first fault is ever read. What a
// question lacks is known where it ends (an empty line or the end of the
// file): a missing answer line there, and a part left empty by the rule the
// authoring windows' "Готово" follows too (QuestionGap.h), named at the line
// where the part is missing (a missing mark at the answer "г)").
class Parser {
public:
    // A line that is not empty.
    void Take(const Line& line);
    // An empty line, or the end of the file counted as line `line`.
    void EndQuestion(int line);
    ImportedQuestions Result();

private:
    enum class Kind { Undecided, Test, Check };
    enum class Part { None, Text, Answers, Done };

    void TakeText(const Line& line);
    void TakeAnswer(const Line& line);
    void TakeExpected(const Line& line);
    [[noreturn]] void RefuseMissingAnswer(int line);
    [[noreturn]] void RefuseExtraLine(const Line& line);
    void RefuseGap() const;
    std::string Numbered() const { return questionimport::Numbered(number_); }

    Kind kind_ = Kind::Undecided;
    Part part_ = Part::None;
    std::vector<Question> questions_;
    Question question_;
    int number_ = 0;     // of the question being read, from 1
    int textLines_ = 0;  // of its text
    int letter_ = 0;     // the answer due next, 0 to 3
    std::array<int, 4> answerLineNumbers_{};  // the lines of its answers а to г
    int lastAnswerLine_ = 0;
    int expectedLine_ = 0;  // of its "Ответ:"
    // Its first text line that opens like an answer with the wrong kind of
    // letter: if no answer "а)" follows, that is what was meant.
    std::optional<Line> slip_;
};

void Parser::Take(const Line& line)
{
    if (part_ == Part::None) {
        ++number_;
        if (number_ > MaxQuestions)
            Refuse(line.number, "вопрос " + std::to_string(number_) + " лишний: в задании может быть не больше "
                                    + std::to_string(MaxQuestions) + " вопросов.");
        part_ = Part::Text;
        question_ = {};
        textLines_ = 0;
        letter_ = 0;
        slip_.reset();
    }
    switch (part_) {
    case Part::Text:
        return TakeText(line);
    case Part::Answers:
        return TakeAnswer(line);
    case Part::Done:
    case Part::None:
        break;
    }
    RefuseExtraLine(line);
}

void Parser::TakeText(const Line& line)
{
    const bool answer = IsAnswerLine(line.text);
    const bool expected = IsExpectedAnswerLine(line.text);
    if (kind_ == Kind::Undecided && (answer || expected))
        kind_ = answer ? Kind::Test : Kind::Check;
    if ((kind_ == Kind::Test && answer) || (kind_ == Kind::Check && expected)) {
        if (answer) {
            part_ = Part::Answers;
            return TakeAnswer(line);
        }
        return TakeExpected(line);
    }
    if (answer || expected)
        RefuseMixedKinds(line.number, kind_ == Kind::Check);
    // Only the first row begins a line of the task file.
    if (textLines_ == 0 && LosesLineStart(line.text))
        Refuse(line.number, Numbered() + "текст вопроса " + LostLineStartFault(line.text));
    if (!slip_ && LetterSlip(line.text, 0))
        slip_ = line;
    if (textLines_ > 0)
        question_.text += "\r\n";
    question_.text += line.text;
    ++textLines_;
}

void Parser::TakeAnswer(const Line& line)
{
    if (IsExpectedAnswerLine(line.text))
        RefuseMixedKinds(line.number, false);
    const std::optional<ImportedAnswer> answer = ParseAnswerLine(line.text);
    if (!answer || answer->letter != letter_) {
        if (const std::optional<std::string> slip = LetterSlip(line.text, letter_))
            Refuse(line.number, *slip);
        RefuseMissingAnswer(line.number);
    }
    if (answer->marked && question_.correct >= 0)
        Refuse(line.number, Numbered() + "второй ответ, отмеченный «*»: правильный ответ только один.");
    if (answer->marked)
        question_.correct = letter_;
    question_.answerLines[static_cast<std::size_t>(letter_)] = AnswerLine(letter_, answer->text);
    answerLineNumbers_[static_cast<std::size_t>(letter_)] = line.number;
    lastAnswerLine_ = line.number;
    if (++letter_ == 4)
        part_ = Part::Done;
}

void Parser::TakeExpected(const Line& line)
{
    std::string expected = line.text.substr(AnswerLabel().size());
    if (expected.starts_with(' '))
        expected.erase(0, 1);
    expectedLine_ = line.number;
    if (LosesLineStart(expected))
        Refuse(line.number, Numbered() + "ответ после «Ответ:» " + LostLineStartFault(expected));
    question_.expected = std::move(expected);
    part_ = Part::Done;
}

void Parser::RefuseMissingAnswer(int line)
{
    if (letter_ == 0 && slip_)
        Refuse(slip_->number, *LetterSlip(slip_->text, 0));
    Refuse(line, Numbered() + "нет ответа " + LetterNames[static_cast<std::size_t>(letter_)] + ".");
}

void Parser::RefuseExtraLine(const Line& line)
{
    const bool check = kind_ == Kind::Check;
    if (check ? IsAnswerLine(line.text) : IsExpectedAnswerLine(line.text))
        RefuseMixedKinds(line.number, check);
    Refuse(line.number, Numbered() + (check ? "после строки «Ответ:» лишняя строка."
                                            : "после ответа «г)» лишняя строка."));
}

void Parser::EndQuestion(int line)
{
    switch (part_) {
    case Part::None:
        return;
    case Part::Text:
        if (kind_ == Kind::Check)
            Refuse(line, Numbered() + "нет строки «Ответ:».");
        if (kind_ == Kind::Test || slip_)
            RefuseMissingAnswer(line);
        Refuse(line, Numbered() + "нет ни ответов «а)» – «г)», ни строки «Ответ:».");
    case Part::Answers:
        RefuseMissingAnswer(line);
    case Part::Done:
        break;
    }
    RefuseGap();
    questions_.push_back(std::move(question_));
    part_ = Part::None;
}

// A question without its text is found at its first answer line, or at its
// "Ответ:"; so is one of empty parts alone.
void Parser::RefuseGap() const
{
    std::array<std::string_view, 4> answers;
    for (int letter = 0; letter < 4; ++letter)
        answers[std::size_t(letter)] = AnswerText(letter, question_.answerLines[std::size_t(letter)]);
    const TestSlot test{question_.text, answers, question_.correct};
    const CheckSlot check{question_.text, question_.expected};
    const bool isCheck = kind_ == Kind::Check;
    const QuestionGap gap = isCheck ? FirstGapOfFound(check) : FirstGapOfFound(test);
    switch (gap.part) {
    case QuestionPart::None:
        return;
    case QuestionPart::Text:
        Refuse(isCheck ? expectedLine_ : answerLineNumbers_[0], Numbered() + "нет текста вопроса.");
    case QuestionPart::Answer:
        Refuse(answerLineNumbers_[std::size_t(gap.answer)],
               Numbered() + "пустой ответ " + LetterNames[std::size_t(gap.answer)] + ".");
    case QuestionPart::Mark:
        Refuse(lastAnswerLine_, Numbered() + "не отмечен правильный ответ: поставьте «*» перед его буквой.");
    case QuestionPart::Expected:
        Refuse(expectedLine_, Numbered() + "пустой ответ после «Ответ:».");
    }
}

ImportedQuestions Parser::Result()
{
    if (questions_.empty())
        Refuse(1, "в файле нет ни одного вопроса.");
    return {kind_ == Kind::Check ? TaskKind::Check : TaskKind::Test, std::move(questions_)};
}

}  // namespace

ImportError::ImportError(int line, const std::string& fault)
    : std::runtime_error("Строка " + std::to_string(line) + ": " + fault), line_(line)
{
}

ImportedQuestions ImportQuestions(std::string_view fileBytes)
{
    LineReader reader(fileBytes);
    Parser parser;
    Line line;
    while (reader.Next(line)) {
        if (line.text.empty())
            parser.EndQuestion(line.number);
        else
            parser.Take(line);
    }
    parser.EndQuestion(reader.LinesRead() + 1);
    return parser.Result();
}

std::string ReadImportFile(const std::string& path)
{
    try {
        return files::ReadRegularFile(path, MaxImportBytes, files::LastLink::Follow);
    } catch (const files::EFileTooLarge&) {
        Refuse(1, "файл больше " + std::to_string(MaxImportBytes / (1024 * 1024))
                      + " МБ — это не текст вопросов.");
    }
}

ImportedQuestions ImportQuestionFile(const std::string& path) { return ImportQuestions(ReadImportFile(path)); }

std::string LostLineStartFault(std::string_view text)
{
    if (!LosesLineStart(text))
        return {};
    const auto first = static_cast<unsigned char>(text.front());
    std::string name;
    switch (first) {
    case ' ':
        name = "пробела";
        break;
    case '!':
        name = "«!»";
        break;
    case '\t':
        name = "табуляции";
        break;
    case '\r':
    case '\n':
        name = "пустой строки";
        break;
    default:
        name = "управляющего символа с кодом " + std::to_string(first);
    }
    return "начинается с " + name + ", а такое начало строки пропадает при чтении задания.";
}

}  // namespace questionimport
