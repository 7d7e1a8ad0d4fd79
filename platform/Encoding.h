// Windows-1251 at the programs' edge: task file texts are bytes in that code
// page, the widgets show QString.
//
// A character that Windows-1251 cannot hold must never become another byte in
// a task file (the encoder would write byte 26, the end-of-file character).
// Text boxes leave such characters out as they are typed or pasted, keep the
// rest and say under the box which were left out (Cp1251Validator);
// ToCp1251 raises EConvertError as the last line of defence.
//
// The code page is the task file library's table of its 256 characters
// (taskfile/Cp1251), the same as the system's codec gives (a test compares
// them): no codec is loaded at start-up and turning a text into QString is
// one table look-up per character.
#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <string_view>

class QLineEdit;

namespace platform {

// Every byte maps to one character. Code 152, which has no character in the
// code page, maps to U+0098 and back, so any byte string survives the trip.
QString FromCp1251(std::string_view bytes);
std::string ToCp1251(QStringView text);
bool IsCp1251(const QString& text);

// `text` itself, or its first `limit` characters followed by "…".
QString CutText(const QString& text, qsizetype limit);
// CutText(FromCp1251(bytes), limit), decoding only what is kept: one byte
// is one character.
QString FromCp1251Cut(std::string_view bytes, qsizetype limit);

// A text parted into what the code page holds and what it does not, each in
// the order of the text. A character beyond the 16-bit range is refused
// whole, both of its halves.
struct EncodableParts {
    QString kept;
    QString refused;
};
EncodableParts SplitEncodable(const QString& text);

// What a text box says of the characters it left out, each named once in the
// order they came: "символ «×» нельзя записать в кодировке Windows-1251",
// "символы «×», «π» нельзя записать в кодировке Windows-1251". A character
// that would not show (a space, a format or combining character) is named by
// its code, «U+200B». Empty when nothing was left out.
QString UnencodableNote(const QString& refused);
// The same for a password box, without naming what was typed.
QString UnencodableSecretNote();

// Takes every change of its box, typed or pasted, without the characters the
// code page cannot hold, and names those in a note under the box.
class Cp1251Validator : public QValidator {
public:
    explicit Cp1251Validator(QLineEdit* box);
    State validate(QString& input, int& position) const override;

private:
    QLineEdit* box_;
};

}  // namespace platform
