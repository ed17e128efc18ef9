/*
 * POSIX answers: case-sensitive names, only "/" separates folders, symbolic links only, and "\n"
 * line breaks.
 */
#include "paths.h"

#include <QFile>

namespace Platform {

Qt::CaseSensitivity FileNameCase()
{
    return Qt::CaseSensitive;
}

bool BackslashSeparates()
{
    return false;
}

bool IsLink(const QFileInfo& entry)
{
    return entry.isSymLink();
}

bool RemoveEntry(const QString& path)
{
    return QFile::remove(path);
}

QByteArray LineBreak()
{
    return "\n";
}

} // namespace Platform
