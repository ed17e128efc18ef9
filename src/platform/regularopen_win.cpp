#include "regularopen.h"

#include "winerror.h"

#include <QDir>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace Platform {

TOpenResult OpenRegular(QFile& file, const QString& path, qint64 maxBytes, QString* why)
{
    // Backup semantics let a folder open too, so that it is refused as no regular file rather than
    // with "access denied".
    const HANDLE h = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *why = WindowsErrorText(::GetLastError());
        return TOpenResult::CannotOpen;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // A pipe or a console is no disk file; neither is a folder.
    if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(h);
        return TOpenResult::NotRegular;
    }
    if (((qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow) > maxBytes) {
        ::CloseHandle(h);
        return TOpenResult::TooLarge;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        *why = WindowsErrorText(::GetLastError());
        ::CloseHandle(h);
        return TOpenResult::CannotOpen;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *why = file.errorString();
        ::_close(fd);
        return TOpenResult::CannotOpen;
    }
    return TOpenResult::Opened;
}

} // namespace Platform
