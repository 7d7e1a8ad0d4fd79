/*
 * Runs each block the reader hands to the visitor into one SHA-256 state, so the digest depends on
 * the bytes and their order, not on where blocks end.
 */
#include "TaskFingerprint.h"

namespace platform {

TaskFingerprint::TaskFingerprint() : hash_(QCryptographicHash::Sha256) {}

taskfile::TaskFileReader::ReadVisitor TaskFingerprint::Visitor()
{
    return [this](std::string_view block) {
        hash_.addData(QByteArrayView(block.data(), qsizetype(block.size())));
    };
}

std::string TaskFingerprint::Hex() const { return hash_.resultView().toByteArray().toHex().toStdString(); }

}  // namespace platform
