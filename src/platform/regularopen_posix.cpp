#include "regularopen.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

TOpenResult Failed(int fd, int error, QString* why)
{
    if (fd >= 0)
        ::close(fd);
    *why = QString::fromLocal8Bit(std::strerror(error));
    return TOpenResult::CannotOpen;
}

} // namespace

TOpenResult OpenRegular(QFile& file, const QString& path, qint64 maxBytes, QString* why)
{
    // Non-blocking, so that opening a FIFO never waits for its writer; the flag is cleared again once
    // the handle is known to be a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failed(-1, errno, why);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return Failed(fd, errno, why);
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return TOpenResult::NotRegular;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return TOpenResult::TooLarge;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Failed(fd, errno, why);
    return TOpenResult::Opened;
}

} // namespace Platform
