/*
 * Turns file names into bytes and back; both functions of a platform's pair must keep the same
 * encoding, or names stop matching.
 */
#include "FileNames.h"

#include <QFile>

namespace platform {

#ifdef Q_OS_WIN
QByteArray EncodeFileName(const QString& name) { return name.toUtf8(); }
QString DecodeFileName(const QByteArray& name) { return QString::fromUtf8(name); }
#else
QByteArray EncodeFileName(const QString& name) { return QFile::encodeName(name); }
QString DecodeFileName(const QByteArray& name) { return QFile::decodeName(name); }
#endif

}  // namespace platform
