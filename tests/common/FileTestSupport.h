// Helpers of the tests that read and write files: bytes from literals and
// files, a folder's entries, the standard error text an action raises, and
// numbered lines whose loss, doubling or reordering shows.
#pragma once

#include "InOutError.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace filetest {

// Bytes from a literal that may hold NUL bytes: use it with a ""sv literal.
inline QByteArray raw(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

inline std::string toStd(const QByteArray& bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

inline QByteArray toBytes(const std::string& bytes) { return raw(bytes); }

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open ") + path.toLocal8Bit() + ">";
    return file.readAll();
}

inline bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// A second name `to` for the file `from` (a hard link), as the system makes
// one.
inline bool hardLink(const QString& from, const QString& to)
{
#ifdef _WIN32
    return ::CreateHardLinkW(reinterpret_cast<const wchar_t*>(to.utf16()),
                             reinterpret_cast<const wchar_t*>(from.utf16()), nullptr)
        != 0;
#else
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// Every entry of a folder, hidden ones included (the writer's temporary file
// starts with a dot).
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The text of the EInOutError raised by `action`, or a note saying what
// happened instead.
inline QString errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const files::EInOutError& error) {
        return QString::fromStdString(error.what());
    } catch (const std::exception& error) {
        return QStringLiteral("other exception: ") + QString::fromStdString(error.what());
    }
    return QStringLiteral("no error");
}

// Lines numbered so that a lost, doubled or reordered piece shows up.
inline QByteArrayList numberedLines(int count, int width)
{
    QByteArrayList lines;
    for (int i = 0; i < count; ++i) {
        QByteArray line = QByteArray::number(i) + ':';
        while (line.size() < width)
            line.append(char('a' + (line.size() + i) % 26));
        lines.append(line);
    }
    return lines;
}

inline QByteArray joinWithCrLf(const QByteArrayList& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}


}  // namespace filetest
