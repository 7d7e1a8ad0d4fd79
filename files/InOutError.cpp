#include "InOutError.h"

#include <cerrno>
#include <utility>

namespace files {

std::string InOutErrorText(int errorCode)
{
    switch (errorCode) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EINVAL:
    case ENAMETOOLONG:
    case EILSEQ:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return "File access denied";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(errorCode);
    }
}

EInOutError::EInOutError(int errorCode, std::string keptBackup)
    : std::runtime_error(InOutErrorText(errorCode)),
      errorCode_(errorCode),
      keptBackup_(std::move(keptBackup))
{
}

void RaiseInOutError(int errorCode, std::string keptBackup)
{
    throw EInOutError(errorCode, std::move(keptBackup));
}

}  // namespace files
