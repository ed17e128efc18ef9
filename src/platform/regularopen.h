#pragma once
// Opening a file to read only when it is a regular file, checked on the opened handle, and without
// waiting for the writer of a pipe.

#include <QFile>
#include <QString>

namespace Platform {

enum class TOpenResult { Opened, CannotOpen, NotRegular, TooLarge };

// Opens path into file (read only) when it is a regular file of at most maxBytes; otherwise file
// stays closed, and for CannotOpen *why holds the system's reason.
TOpenResult OpenRegular(QFile& file, const QString& path, qint64 maxBytes, QString* why);

} // namespace Platform
