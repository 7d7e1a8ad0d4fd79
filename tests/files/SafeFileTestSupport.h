// What the tests of saving files safely (SafeFile.h) share on Linux: a save
// of numbered lines, a folder's whole tree, actions run in a child process,
// as another account where need be, and the test's own cache folder for the
// backups of in-place saves.
#pragma once

#include "FileTestSupport.h"
#include "SafeFile.h"

#include <QByteArrayList>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace safefiletest {

using namespace files;
using namespace filetest;

// Saves `lines`, each ending with CR LF, to `path` with the safe writer.
inline void saveLines(const QString& path, const QByteArrayList& lines)
{
    SafeFileWriter writer;
    writer.Create(toStd(path.toLocal8Bit()));
    for (const QByteArray& line : lines)
        writer.Write(toStd(line + "\r\n"));
    writer.Close();
}

// Every entry under a folder, subfolders included, as paths relative to it;
// links are listed, not followed.
inline QStringList treeEntries(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

// Runs `action` in a child process; gives the child's status as waitpid
// reports it, or -1. The child never returns into the test.
inline int childStatus(const std::function<void()>& action)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        try {
            action();
        } catch (...) {
            ::_exit(125);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

// errorText for `action` run in a child process as the account `uid`, whose
// primary group is the first of `groups`; for uid 0 the child stays root.
// Only root can do this.
inline QString errorTextAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<void()>& action)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return QStringLiteral("no pipe");
    const int status = childStatus([&] {
        ::close(ends[0]);
        if (uid != 0
            && (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(groups.front()) != 0
                || ::setuid(uid) != 0))
            ::_exit(124);
        const QByteArray text = errorText(action).toUtf8();
        if (::write(ends[1], text.constData(), size_t(text.size())) != text.size())
            ::_exit(123);
    });
    ::close(ends[1]);
    QByteArray text;
    char buffer[256];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, qsizetype(got));
    ::close(ends[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child ended with status %1").arg(status);
    return QString::fromUtf8(text);
}

// The test's own cache folder, where in-place saves keep their backups:
// never the cache of the user running the tests.
class OwnCacheFolder {
public:
    // For initTestCase: false where the folder could not be made.
    bool use()
    {
        if (!folder_.isValid())
            return false;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder_.path()));
        return true;
    }

private:
    QTemporaryDir folder_;
};

}  // namespace safefiletest
