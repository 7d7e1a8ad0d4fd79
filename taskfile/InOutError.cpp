/*
 * Turns system error numbers into a small set of messages and throws them as EInOutError, which
 * keeps the number beside the text.
 */
#include "InOutError.h"

#include <cerrno>

namespace taskfile {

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
    case EDQUOT:
    // EFileTooLarge is raised with EFBIG, so a file over the read limit carries this text as well.
    case EFBIG:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(errorCode);
    }
}

EInOutError::EInOutError(int errorCode)
    : std::runtime_error(InOutErrorText(errorCode)), errorCode_(errorCode)
{
}

void RaiseInOutError(int errorCode) { throw EInOutError(errorCode); }

}  // namespace taskfile
