#include "folders.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {

QString UserSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

bool IsSharedProgramFolder(const QString& folder)
{
    // A Linux installation is told by its layout (<prefix>/bin beside <prefix>/share), not its place.
    Q_UNUSED(folder);
    return false;
}

bool CanCreateFilesIn(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace Platform
