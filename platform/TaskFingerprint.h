// A task file's fingerprint, as the results journal keeps it: the SHA-256 of
// the file's bytes in lowercase hexadecimal digits, of the very bytes a
// reader read (taskfile::TaskFileReader::SetReadVisitor).
#pragma once

#include "TaskFileReader.h"

#include <QCryptographicHash>

#include <string>

namespace platform {

class TaskFingerprint {
public:
    TaskFingerprint();

    // Adds every block it is given, in order; the fingerprint must outlive
    // the read it is given to.
    taskfile::TaskFileReader::ReadVisitor Visitor();
    // Of every byte added so far.
    std::string Hex() const;

private:
    QCryptographicHash hash_;
};

}  // namespace platform
