// OthersMayReplaceFiles on Windows: a file in a folder can be removed or
// renamed by whoever the folder grants "delete subfolders and files", or
// the file itself grants "delete"; the files take that from the folder's
// rights meant for them to inherit. So the folder is open to others when
// its access list lets everyone, every signed-in account, the guests or the
// local Users group do either, and when it has no access list at all. Other
// accounts and groups named one by one (a class's group) are the school's
// own choice and not judged here; rights denied elsewhere in the list are
// not weighed either, so a folder may be called open that is not.
#include "SharedFolder.h"

#include "InOutError.h"
#include "WinFile.h"

#include <aclapi.h>

namespace files {

namespace {

// Everyone, Authenticated Users, Guests and Users.
bool IsEveryoneLike(PSID sid)
{
    const WELL_KNOWN_SID_TYPE kinds[] = {WinWorldSid, WinAuthenticatedUserSid, WinBuiltinGuestsSid,
                                         WinBuiltinUsersSid};
    for (const WELL_KNOWN_SID_TYPE kind : kinds)
        if (::IsWellKnownSid(sid, kind))
            return true;
    return false;
}

// Whether the allowing entry lets its trustee remove the folder's files:
// for the folder itself by "delete subfolders and files", for the files it
// hands down by "delete".
bool LetsRemoveFiles(const ACCESS_ALLOWED_ACE& ace)
{
    GENERIC_MAPPING mapping {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    ACCESS_MASK mask = ace.Mask;
    ::MapGenericMask(&mask, &mapping);
    const BYTE flags = ace.Header.AceFlags;
    const bool onFolder = (flags & INHERIT_ONLY_ACE) == 0;
    const bool onFiles = (flags & OBJECT_INHERIT_ACE) != 0;
    return (onFolder && (mask & FILE_DELETE_CHILD)) || (onFiles && (mask & DELETE));
}

}  // namespace

// The folder's path is the user's choice, so a link to it is followed.
bool OthersMayReplaceFiles(const std::string& folder)
{
    std::wstring path;
    try {
        path = win::SystemPath(folder);
    } catch (const EInOutError&) {
        return false;
    }
    if (win::IsDevicePath(path))
        return false;
    const win::Handle handle = win::OpenExisting(path, READ_CONTROL | FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
    win::Kind kind {};
    if (!handle.Valid() || !win::KindOf(handle.Get(), kind) || kind != win::Kind::Folder)
        return false;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(handle.Get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                          nullptr, &descriptor)
        != ERROR_SUCCESS)
        return false;
    bool open = list == nullptr;
    for (DWORD index = 0; !open && index < list->AceCount; ++index) {
        void* entry = nullptr;
        if (!::GetAce(list, index, &entry))
            continue;
        const auto* ace = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        open = ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE
            && IsEveryoneLike(const_cast<DWORD*>(&ace->SidStart)) && LetsRemoveFiles(*ace);
    }
    ::LocalFree(descriptor);
    return open;
}

}  // namespace files
