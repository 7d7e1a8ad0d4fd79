// Windows-1251 at the programs' edge: task file texts are bytes in that code
// page, the widgets show QString.
//
// A character that Windows-1251 cannot hold must never become another byte in
// a task file (the encoder would write byte 26, the end-of-file character).
// Text boxes refuse such characters as they are typed or pasted
// (Cp1251Validator); ToCp1251 raises EConvertError as the last line of defence.
//
// The code page is built in as a table of its 256 characters, the same as the
// system's codec gives (a test compares them): no codec is loaded at start-up
// and turning a text into QString is one table look-up per character.
#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <string_view>

namespace platform {

// Every byte maps to one character. Code 152, which has no character in the
// code page, maps to U+0098 and back, so any byte string survives the trip.
QString FromCp1251(std::string_view bytes);
std::string ToCp1251(QStringView text);
bool IsCp1251(const QString& text);

// `text` split into the characters Windows-1251 can hold, in their order, and
// those it cannot, each once in the order of its first appearance (a
// character beyond UTF-16's first plane counts as one, both its halves).
struct EncodableSplit {
    QString kept;
    QString refused;
};
EncodableSplit SplitEncodable(const QString& text);
// What a text box says when it left `refused` out, in the import's words:
// "символ «×» нельзя записать в кодировке Windows-1251", or for several
// "символы «×», «π» нельзя записать в кодировке Windows-1251".
QString UnencodableNote(const QString& refused);

// `text` itself, or its first `limit` characters followed by "…".
QString CutText(const QString& text, qsizetype limit);
// CutText(FromCp1251(bytes), limit), decoding only what is kept: one byte
// is one character.
QString FromCp1251Cut(std::string_view bytes, qsizetype limit);

class Cp1251Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace platform
