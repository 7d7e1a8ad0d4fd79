// Every file below a folder, hidden and system ones included, as paths
// relative to it, sorted: what the journal tests on Linux and the Windows
// file tests compare after a program has written into a folder.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

inline QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}
