// The settings folders from the system's known folders, never from the
// environment: %ProgramData% and %APPDATA% can be set to anything by the
// user who starts the program.
#include "SystemFolders.h"

#include "WinFile.h"

#include <knownfolders.h>
#include <lmcons.h>
#include <shlobj.h>

namespace files {

namespace {

std::string KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::string folder;
    if (::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path) == S_OK)
        folder = win::Utf8(path);
    ::CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::string SystemSettingsFolder() { return KnownFolder(FOLDERID_ProgramData); }

std::string UserSettingsFolder() { return KnownFolder(FOLDERID_RoamingAppData); }

std::string LoginName()
{
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    if (!::GetUserNameW(name, &size) || size == 0)
        return {};
    return win::Utf8(std::wstring(name, size - 1));
}

SettingsPlaces SettingsPlacesShown()
{
    return {"%ProgramData%\\lompar\\taskplayer.conf", "%APPDATA%\\lompar\\taskplayer.conf",
            "\\\\server\\classroom\\results"};
}

}  // namespace files
