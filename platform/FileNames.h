// File names between Qt's texts and the files library's narrow strings.
// The library takes the names the system's calls take: bytes in the
// locale's encoding on Linux (QFile::encodeName), UTF-8 on Windows, where it
// converts them to UTF-16 itself; never the ANSI code page, which cannot
// hold every name.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace platform {

QByteArray EncodeFileName(const QString& name);
QString DecodeFileName(const QByteArray& name);

inline std::string FilePath(const QString& name) { return EncodeFileName(name).toStdString(); }
inline QString FromFilePath(const std::string& name)
{
    return DecodeFileName(QByteArray::fromStdString(name));
}

}  // namespace platform
