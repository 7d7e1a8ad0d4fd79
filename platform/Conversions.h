// Number <-> text conversions with the user's locale, as shown in labels.
#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A text that is not a number. what() is UTF-8.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
};

// General format: at most 15 significant digits, trailing zeros dropped, no
// separator for whole numbers, the locale's decimal separator otherwise
// (200/3 gives "66,6666666666667" under a comma locale).
QString FloatToStr(long double value);
// The reverse of FloatToStr; raises EConvertError
// "'<text>' is not a valid floating point value".
long double StrToFloat(const QString& text);

QString IntToStr(int value);
// Raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

}  // namespace platform
