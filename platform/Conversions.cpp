/*
 * Turns numbers into text and back. Both floating-point directions use the default QLocale, so
 * they agree on the decimal separator, and a text that cannot be parsed raises EConvertError
 * instead of yielding a number.
 */
#include "Conversions.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>

namespace platform {

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toUtf8().toStdString())
{
}

QString FloatToStr(long double value)
{
    constexpr int SignificantDigits = 15;
    std::array<char, 64> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::general, SignificantDigits);
    QString text = QString::fromLatin1(digits.data(), result.ptr - digits.data());
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

long double StrToFloat(const QString& text)
{
    QLocale locale;
    // Under a locale that groups digits with commas, "1,000" is refused rather than read as a
    // thousand.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

QString IntToStr(int value) { return QString::number(value); }

int StrToInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

}  // namespace platform
