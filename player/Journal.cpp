#include "Journal.h"

#include "FileNames.h"
#include "FileRead.h"
#include "NewFileInFolder.h"
#include "ResultRecord.h"
#include "SettingsFile.h"
#include "SystemFolders.h"
#include "SystemRandom.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace player {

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
        const std::string text = files::ReadRegularFile(platform::EncodeFileName(path).toStdString(),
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

QString& SystemFolderInUse()
{
    static QString folder = platform::DecodeFileName(
        QByteArray::fromStdString(files::SystemSettingsFolder()));
    return folder;
}

}  // namespace

void SetRecordNamePartHook(RecordNamePartHook hook) { NamePartHook() = std::move(hook); }

void SetSystemSettingsFolder(const QString& folder) { SystemFolderInUse() = folder; }

// The system's file is read from its fixed place, whatever the environment
// says; only when it sets no folder does the user's own count.
QString JournalFolder()
{
    const QString system = FolderSetIn(SystemFolderInUse());
    if (!system.isEmpty())
        return system;
    const QString user = platform::DecodeFileName(QByteArray::fromStdString(files::UserSettingsFolder()));
    return user.isEmpty() ? QString() : FolderSetIn(user);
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
    return platform::DecodeFileName(QByteArray::fromStdString(files::LoginName()));
}

QString HostName() { return QSysInfo::machineHostName(); }

QString WriteRecordFile(const QString& folder, const QString& stamp, const std::string& bytes)
{
    const std::string login = LoginName().toStdString();
    const std::string host = HostName().toStdString();
    const std::string name = files::WriteNewFileInFolder(
        platform::EncodeFileName(folder).toStdString(),
        [&](int) { return journal::ResultFileName(stamp.toStdString(), RecordNamePart(), login, host); },
        bytes);
    return QDir(folder).filePath(platform::DecodeFileName(QByteArray::fromStdString(name)));
}

}  // namespace player
