// Where this machine keeps settings, and who runs the program.
#pragma once

#include <string>

namespace files {

// The folder of the machine's own settings, which only an administrator
// changes: the same whatever the environment says, so that a user cannot
// point the programs at other settings. "/etc/xdg"; on Windows the
// ProgramData known folder ("C:\ProgramData").
std::string SystemSettingsFolder();

// The folder of the user's own settings: $XDG_CONFIG_HOME where absolute,
// otherwise "~/.config"; on Windows the roaming AppData known folder
// ("C:\Users\<name>\AppData\Roaming"). Empty when there is none.
std::string UserSettingsFolder();

// The name the user logged in with; empty when the system does not tell.
std::string LoginName();

// The player's settings files and a journal folder as the help names them
// to a person, in the way of the system it runs on.
struct SettingsPlaces {
    std::string forAll;         // "/etc/xdg/lompar/taskplayer.conf"
    std::string forOne;         // "~/.config/lompar/taskplayer.conf"
    std::string journalFolder;  // "/srv/classroom/results"
};
SettingsPlaces SettingsPlacesShown();

}  // namespace files
