/*
 * Finds the user's settings folder from the environment first and the password database last, and
 * the login name in the opposite order; the other paths are fixed.
 */
#include "SystemFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace files {

std::string SystemSettingsFolder() { return "/etc/xdg"; }

// Relative or empty values are ignored, as the freedesktop base folders
// rules say.
std::string UserSettingsFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.config";
    // Without an absolute HOME the effective user's account entry decides: a pw_dir of "/home/ann"
    // gives "/home/ann/.config".
    const passwd* user = ::getpwuid(::geteuid());
    return user != nullptr && user->pw_dir != nullptr ? std::string(user->pw_dir) + "/.config" : "";
}

std::string LoginName()
{
    // getpwuid may reuse its storage on a later call, so the name is copied into the returned
    // string at once.
    if (const passwd* user = ::getpwuid(::geteuid()))
        return user->pw_name;
    const char* name = std::getenv("USER");
    return name != nullptr ? name : "";
}

SettingsPlaces SettingsPlacesShown()
{
    return {"/etc/xdg/lompar/taskplayer.conf", "~/.config/lompar/taskplayer.conf",
            "/srv/classroom/results"};
}

}  // namespace files
