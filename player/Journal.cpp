#include "Journal.h"

#include "FileRead.h"
#include "ResultRecord.h"
#include "SettingsFile.h"
#include "TaskFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace journal {

namespace {

// A settings file is a few lines; anything bigger is not one.
constexpr std::size_t LargestSettingsFile = 1024 * 1024;

// The folder is read whole: QSettings would take a name with a comma for a
// list. A settings file that is missing or cannot be read sets nothing. Its
// folder is the administrator's or the user's own, so a link there is theirs
// and is followed.
QString FolderSetIn(const QString& configFolder)
{
    const QString path = configFolder + QStringLiteral("/lompar/taskplayer.conf");
    try {
        const std::string text = taskfile::ReadRegularFile(QFile::encodeName(path).toStdString(),
                                                           LargestSettingsFile, taskfile::LastLink::Follow);
        return QString::fromStdString(taskfile::SettingsValue(text, "journal", "folder"));
    } catch (const taskfile::EInOutError&) {
        return {};
    }
}

// An exclusive create: false when the name is taken (a dangling link
// included) or the folder refuses a new file.
bool ClaimName(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

bool NameTaken(const QString& path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

void Save(const QString& path, const std::string& bytes)
{
    taskfile::SaveFileSafely(QFile::encodeName(path).toStdString(), bytes);
}

}  // namespace

// The first of the configuration folders is the user's own; the rest are the
// system's, the most important first.
QString JournalFolder()
{
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QStringList system = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    system.removeAll(user);
    for (const QString& folder : system) {
        const QString journal = FolderSetIn(folder);
        if (!journal.isEmpty())
            return journal;
    }
    return FolderSetIn(user);
}

QString FallbackFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/lompar/journal");
    QDir().mkpath(folder);
    return folder;
}

QString LoginName()
{
    if (const passwd* user = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(user->pw_name);
    return qEnvironmentVariable("USER");
}

QString HostName() { return QSysInfo::machineHostName(); }

QString WriteRecordFile(const QString& folder, const QString& stamp, const std::string& bytes)
{
    const QDir place(folder);
    const std::string login = LoginName().toStdString();
    const std::string host = HostName().toStdString();
    for (int attempt = 1;; ++attempt) {
        const QString path = place.filePath(
            QString::fromStdString(taskfile::ResultFileName(stamp.toStdString(), login, host, attempt)));
        if (ClaimName(path)) {
            try {
                Save(path, bytes);
            } catch (...) {
                QFile::remove(path);
                throw;
            }
            return path;
        }
        // Not taken, yet not made: the save tells why the folder refuses it.
        if (!NameTaken(path)) {
            Save(path, bytes);
            return path;
        }
    }
}

}  // namespace journal
