#include "Encoding.h"

#include "Conversions.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace platform {

namespace {
constexpr char16_t UndefinedCodeChar = 0x0098;
constexpr char UndefinedCode = '\x98';
const char* const CodecName = "windows-1251";
}  // namespace

void RequireCp1251Codec()
{
    if (!QStringDecoder(CodecName).isValid() || !QStringEncoder(CodecName).isValid())
        throw std::runtime_error("The Windows-1251 text codec is not available");
}

QString FromCp1251(std::string_view bytes)
{
    QStringDecoder decode(CodecName);
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Decoded piece by piece around code 152, which the codec has no character for.
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find(UndefinedCode, start);
        if (end == std::string_view::npos)
            end = bytes.size();
        text += decode(QByteArrayView(bytes.data() + start, static_cast<qsizetype>(end - start)));
        if (end == bytes.size())
            break;
        text += QChar(UndefinedCodeChar);
        start = end + 1;
    }
    return text;
}

std::string ToCp1251(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    QStringEncoder encode(CodecName);
    for (QChar c : text) {
        if (c.unicode() == UndefinedCodeChar) {
            bytes.push_back(UndefinedCode);
            continue;
        }
        const QByteArray encoded = encode(QStringView(&c, 1));
        if (encode.hasError() || encoded.size() != 1)
            throw EConvertError(QStringLiteral("'%1' cannot be written in the Windows-1251 code page")
                                    .arg(c));
        bytes.push_back(encoded.front());
    }
    return bytes;
}

bool IsCp1251(const QString& text)
{
    try {
        ToCp1251(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

QValidator::State Cp1251Validator::validate(QString& input, int&) const
{
    return IsCp1251(input) ? Acceptable : Invalid;
}

}  // namespace platform
