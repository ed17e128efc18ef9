/*
 * Answers the HID questions on POSIX systems. On Linux the report descriptor is read from the
 * hidraw node with ioctl; elsewhere nothing is returned, and the Input and Output lengths stay 0
 * here in every case. Access is judged by the errno of a real open. File ownership is described
 * from stat.
 */
#include "hid.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#endif

namespace Platform {

THidReports HidReports(const QString& path)
{
    THidReports reports;
#ifdef __linux__
    // Opened read-only and non-blocking, only to ask. A failed open returns the empty reports.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return reports;
    int size = 0;
    hidraw_report_descriptor rd{};
    // The size must be positive and no larger than HID_MAX_DESCRIPTOR_SIZE, the capacity of
    // rd.value. Otherwise, or when the second ioctl fails, Descriptor stays empty.
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        rd.size = quint32(size);
        if (::ioctl(fd, HIDIOCGRDESC, &rd) == 0)
            reports.Descriptor = QByteArray(reinterpret_cast<const char*>(rd.value), qsizetype(rd.size));
    }
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
    return reports;
}

THidAccessGrant HidAccessGrant()
{
    return THidAccessGrant::ByRule;
}

bool HidAccessDenied(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    // Any other failure, such as ENOENT for a node that has gone, does not count as denied.
    return errno == EACCES || errno == EPERM;
}

QString DescribeFileAccess(const QString& path)
{
    struct stat st = {};
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        return {};
    const passwd* user = ::getpwuid(st.st_uid);
    const group* grp = ::getgrgid(st.st_gid);
    // A uid or gid with no name on this system is shown as its number.
    const QString owner = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(st.st_uid);
    const QString groupName = grp ? QString::fromLocal8Bit(grp->gr_name) : QString::number(st.st_gid);
    return QStringLiteral("owner %1, group %2, mode %3")
        .arg(owner, groupName, QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
}

bool HidWriteFoundDeviceGone()
{
    // hidraw's answers for a node whose device has left.
    const int e = errno;
    return e == ENODEV || e == EIO || e == ENXIO || e == ESHUTDOWN || e == EPIPE;
}

} // namespace Platform
