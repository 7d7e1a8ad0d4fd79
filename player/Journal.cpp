#include "Journal.h"

#include "FileRead.h"
#include "NewFileInFolder.h"
#include "ResultRecord.h"
#include "SettingsFile.h"
#include "SystemRandom.h"

#include <QDir>
#include <QFile>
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
        const std::string text = files::ReadRegularFile(QFile::encodeName(path).toStdString(),
                                                        LargestSettingsFile, files::LastLink::Follow);
        return QString::fromStdString(journal::SettingsValue(text, "journal", "folder"));
    } catch (const files::EInOutError&) {
        return {};
    }
}

RecordNamePartHook& NamePartHook()
{
    static RecordNamePartHook hook;
    return hook;
}

std::string RecordNamePart()
{
    return NamePartHook() ? NamePartHook()() : files::RandomNamePart(RecordNamePartLength);
}

}  // namespace

void SetRecordNamePartHook(RecordNamePartHook hook) { NamePartHook() = std::move(hook); }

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
    const std::string login = LoginName().toStdString();
    const std::string host = HostName().toStdString();
    const std::string name = files::WriteNewFileInFolder(
        QFile::encodeName(folder).toStdString(),
        [&](int) { return journal::ResultFileName(stamp.toStdString(), RecordNamePart(), login, host); },
        bytes);
    return QDir(folder).filePath(QFile::decodeName(QByteArray::fromStdString(name)));
}

}  // namespace journal
