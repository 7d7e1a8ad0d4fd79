// What a folder that several accounts write into lets them do to each
// other's files.
#pragma once

#include <string>

namespace files {

// Whether accounts other than a file's owner (and the folder's) may remove
// or rename the files in `folder`, and so put a file of their own in a
// file's place: the folder can be written by its group or by everyone and
// is not sticky. False for a folder that cannot be looked at.
//
// On Windows, where there are no such bits: the folder's access list lets
// everyone, every signed-in account, the guests or the local Users group
// delete the folder's files (or hands them "delete" to inherit), or the
// folder has no access list at all. Accounts and groups named one by one
// (a class's own group) are not judged, and rights denied in the list are
// not weighed.
bool OthersMayReplaceFiles(const std::string& folder);

}  // namespace files
