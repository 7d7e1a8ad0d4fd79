// The results journal on disk: where the classroom's settings put it and how
// a record file gets a name of its own there.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

namespace player {

// The journal folder, or an empty text when the journal is off: "folder" in
// the section "[journal]" of lompar/taskplayer.conf, read as one text. The
// system's file (/etc/xdg/lompar/taskplayer.conf; on Windows
// %ProgramData%\lompar\taskplayer.conf, found through the known folder)
// is read from that fixed place whatever the environment says, and wins
// over the user's ($XDG_CONFIG_HOME or ~/.config; on Windows %APPDATA%): a
// student cannot move the journal.
QString JournalFolder();

// Puts another folder in place of the system's settings folder: for tests,
// which never read the machine's own settings. The programs never call it.
void SetSystemSettingsFolder(const QString& folder);

// Where a record goes when the journal folder cannot take it:
// $XDG_DATA_HOME/lompar/journal (~/.local/share/lompar/journal; on Windows
// %LOCALAPPDATA%\lompar\journal), made when missing.
QString FallbackFolder();

QString LoginName();
QString HostName();

// Writes `bytes` as a new file named after `stamp` ("YYYY-MM-DD_HH-MM-SS"),
// a random part, the login and the host (journal::ResultFileName), and
// answers its path. The folder is open to every student: the file never
// replaces anything there nor follows a link, and two players racing for one
// name each get one (files::WriteNewFileInFolder). The random part is
// RecordNamePartLength symbols from the system's generator, drawn again for
// every try, so no student can take a classmate's name in advance. Raises
// the I/O error, leaving no file behind.
QString WriteRecordFile(const QString& folder, const QString& stamp, const std::string& bytes);

// 16 symbols of 36: about 8 × 10²⁴ names for every stamp, login and host.
constexpr std::size_t RecordNamePartLength = 16;

// Tests give the random parts here, one call a try; an empty function, the
// default, draws them from the system's generator.
using RecordNamePartHook = std::function<std::string()>;
void SetRecordNamePartHook(RecordNamePartHook hook);

}  // namespace player
