/*
 * Lists the folders where the programs look for the data they ship with, and picks the "res"
 * folder from them. The list starts with the program's own folder. Next comes the share folder of
 * an installation, but only when the program sits in a folder named "bin". Then come the generic
 * data locations of QStandardPaths. Each public function has an overload that uses the running
 * executable's folder.
 */
#include "base/datafolders.h"

#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString InstallationDataFolder(const QString& programFolder)
{
    const QDir bin(programFolder);
    // Only a folder whose last name is "bin" belongs to an installation: "/usr/bin" gives
    // "/usr/share/tarvolt-designer" once cleanPath folds the "..". Whether that folder exists is
    // left to the callers.
    if (bin.dirName() != QLatin1String("bin"))
        return {};
    return QDir::cleanPath(bin.absolutePath() + QStringLiteral("/../share/") +
                           QLatin1String(ProgramDataFolderName));
}

} // namespace

QStringList ProgramDataFolders(const QString& programFolder)
{
    QStringList folders{QDir::cleanPath(QDir(programFolder).absolutePath())};
    const QString installed = InstallationDataFolder(programFolder);
    if (!installed.isEmpty())
        folders << installed;
    // Not AppDataLocation: that is named after the running program, and the command-line tool shares
    // the designer's data.
    for (const QString& share : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir::cleanPath(share + QLatin1Char('/') + QLatin1String(ProgramDataFolderName));
    // The program folder and a standard location can be the same path; the first place it comes in
    // the search order is kept.
    folders.removeDuplicates();
    return folders;
}

QStringList ProgramDataFolders()
{
    return ProgramDataFolders(QCoreApplication::applicationDirPath());
}

QString ProgramResFolder(const QString& programFolder)
{
    for (const QString& folder : ProgramDataFolders(programFolder)) {
        const QString res = folder + QStringLiteral("/res");
        if (QFileInfo(res).isDir())
            return res;
    }
    // When no data folder holds "res", the program folder's own "res" is returned even though it
    // does not exist, so callers always get a path.
    return QDir::cleanPath(QDir(programFolder).absolutePath()) + QStringLiteral("/res");
}

QString ProgramResFolder()
{
    return ProgramResFolder(QCoreApplication::applicationDirPath());
}

bool IsInstalledProgramFolder(const QString& programFolder)
{
    // Either test is enough. The installation test also needs the share folder to exist, not just
    // the "bin" name.
    if (Platform::IsSharedProgramFolder(programFolder))
        return true;
    const QString data = InstallationDataFolder(programFolder);
    return !data.isEmpty() && QFileInfo(data).isDir();
}
