/*
 * Answers the folder questions on Windows: the settings folder under the roaming APPDATA folder,
 * whether a folder lies under one of the Program Files roots the environment names, and whether a
 * file can really be created in a folder. Paths pass through Clean before they are compared, so
 * native and Qt spellings of one folder match.
 */
#include "folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <windows.h>

namespace Platform {

namespace {

QString Clean(const QString& path)
{
    // Forward slashes, with no ".", ".." or trailing separator, so "C:\Program Files\" and
    // "C:/Program Files" come out equal.
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

} // namespace

QString UserSettingsFolder()
{
    QString roaming = qEnvironmentVariable("APPDATA");
    // With APPDATA unset, Qt's generic configuration folder takes its place.
    if (roaming.isEmpty())
        roaming = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return Clean(roaming) + QStringLiteral("/tarvolt-designer");
}

bool IsSharedProgramFolder(const QString& folder)
{
    const QString path = Clean(QFileInfo(folder).absoluteFilePath());
    // An unset variable reads as empty and is skipped. Several variables may name the same root.
    // The slash appended before the prefix test keeps "C:/Program Files Extra" from counting as
    // inside "C:/Program Files".
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        const QString root = Clean(qEnvironmentVariable(variable));
        if (root.isEmpty())
            continue;
        if (path.compare(root, Qt::CaseInsensitive) == 0 ||
            path.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool CanCreateFilesIn(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // A file that is gone again when its handle closes: nothing is left behind.
    const QString probe = QDir(folder).filePath(QStringLiteral(".tarvolt-write-test-%1").arg(::GetCurrentProcessId()));
    const HANDLE h = ::CreateFileW(QDir::toNativeSeparators(probe).toStdWString().c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                   nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(h);
    return true;
}

} // namespace Platform
