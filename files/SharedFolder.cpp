#include "SharedFolder.h"

#include <sys/stat.h>

namespace files {

// The folder's path is the user's choice, so a link to it is followed.
bool OthersMayReplaceFiles(const std::string& folder)
{
    struct stat status {};
    if (folder.empty() || ::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0;
}

}  // namespace files
