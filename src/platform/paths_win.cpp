#include "paths.h"

#include <QDir>
#include <windows.h>

namespace Platform {

Qt::CaseSensitivity FileNameCase()
{
    return Qt::CaseInsensitive;
}

bool BackslashSeparates()
{
    return true;
}

bool IsLink(const QFileInfo& entry)
{
    // Qt tells a junction apart from a symbolic link; both lead elsewhere. Any other reparse point
    // (a mount point of another volume, say) is no file of ours to walk into either.
    if (entry.isSymLink() || entry.isJunction())
        return true;
    const DWORD attributes = ::GetFileAttributesW(QDir::toNativeSeparators(entry.absoluteFilePath()).toStdWString().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool RemoveEntry(const QString& path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // A link to a folder is a folder entry itself: removing it leaves what it leads to alone.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return ::RemoveDirectoryW(name.c_str()) != 0;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesW(name.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (::DeleteFileW(name.c_str()))
        return true;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesW(name.c_str(), attributes);
    return false;
}

QByteArray LineBreak()
{
    return "\r\n";
}

} // namespace Platform
