/*
 * POSIX side of replacing a file in one step. Resolve walks symlinks with lstat and readlink and
 * sorts a name into replace, stream or refuse. Stage creates an exclusive file beside the final
 * name, copies the old permissions, writes and optionally fsyncs it, and Replace renames it over
 * the final name. For a set of files, FlushStaged runs before the renames and FlushFolders after
 * them; each either fsyncs item by item or, above kFlushFilesOneByOne, syncs whole file systems.
 * Failures come back as strerror text in *why.
 */
#include "filereplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Up to this many files are flushed one by one; a larger set flushes its whole file system at once,
// which costs one wait on the disk instead of one per file.
constexpr qsizetype kFlushFilesOneByOne = 8;

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Closes a descriptor however the scope is left.
struct TFd
{
    int fd = -1;
    ~TFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Hands the descriptor over so the destructor no longer closes it; Stage and WriteThrough use
    // this to check close's own result.
    int release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// write may take fewer bytes than asked, so it loops; EINTR is retried, and any other failure
// returns with errno left for the caller.
bool WriteWhole(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// A new file beside the final one, named so that it cannot clash with ours or anybody's.
int CreateStaged(const QString& finalPath, QString* stagedPath, int* error)
{
    // O_EXCL makes creation fail on an existing name, and only EEXIST moves on to the next counter
    // value; after 100 clashes EEXIST is reported.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = StageName(finalPath);
        const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *stagedPath = path;
            return fd;
        }
        if (errno != EEXIST) {
            *error = errno;
            return -1;
        }
    }
    *error = EEXIST;
    return -1;
}

bool FlushPath(const QString& path, bool folder)
{
    // A folder is opened with O_DIRECTORY so that fsync brings its entries, the new names, to the
    // disk.
    TFd f{::open(Native(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC)};
    return f.fd >= 0 && ::fsync(f.fd) == 0;
}

// Flushes each file system that holds one of the folders: one wait on the disk for all their files.
bool FlushFileSystems(const QStringList& folders)
{
#ifdef __linux__
    // Device ids already synced; for example, three folders on two file systems cost two syncfs
    // calls.
    QSet<dev_t> done;
    for (const QString& folder : folders) {
        TFd f{::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        struct stat st
        {
        };
        if (f.fd < 0 || ::fstat(f.fd, &st) != 0)
            return false;
        if (done.contains(st.st_dev))
            continue;
        done.insert(st.st_dev);
        if (::syncfs(f.fd) != 0)
            return false;
    }
    return true;
#else
    // Elsewhere sync() flushes every file system, and its outcome is not checked.
    Q_UNUSED(folders);
    ::sync();
    return true;
#endif
}

} // namespace

TTarget Resolve(const QString& start)
{
    TTarget target;
    QString path = start;
    // Each hop follows one link; at 40 the name is refused with ELOOP.
    for (int hop = 0;; ++hop) {
        struct stat st
        {
        };
        if (::lstat(Native(path).constData(), &st) != 0) {
            // Absent (or in a folder that cannot be looked into): the write itself says what is wrong.
            target.Path = path;
            return target;
        }
        if (S_ISLNK(st.st_mode)) {
            if (hop >= 40) {
                target.Kind = TTarget::TKind::Refused;
                target.Why = SystemText(ELOOP);
                return target;
            }
            // The buffer is one byte longer than st_size, or 256 when st_size is 0; a result that
            // fills it completely is treated as cut short and refused with ENAMETOOLONG.
            QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
            const ssize_t n = ::readlink(Native(path).constData(), link.data(), size_t(link.size()));
            if (n < 0 || n >= link.size()) {
                target.Kind = TTarget::TKind::Refused;
                target.Why = SystemText(n < 0 ? errno : ENAMETOOLONG);
                return target;
            }
            link.truncate(n);
            const QString to = QFile::decodeName(link);
            // A relative target counts from the link's folder: /a/b/link pointing to ../c gives
            // /a/c.
            path = QDir::cleanPath(QDir::isAbsolutePath(to) ? to : QFileInfo(path).absolutePath() + '/' + to);
            continue;
        }
        target.Path = path;
        // A regular file keeps the default Replace kind.
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
            target.Kind = TTarget::TKind::Stream;
        } else if (!S_ISREG(st.st_mode)) {
            target.Kind = TTarget::TKind::Refused;
            target.Why = S_ISDIR(st.st_mode)
                             ? SystemText(EISDIR)
                             : QCoreApplication::translate("output", "It is neither a file, a pipe nor a device.");
        }
        return target;
    }
}

bool ReadRegular(const QString& path, qint64 cap, QByteArray* out, QString* why)
{
    // O_NONBLOCK keeps open from waiting on a FIFO; fstat on the open descriptor checks the same
    // file that is then read.
    TFd f{::open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    struct stat st
    {
    };
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0) {
        *why = SystemText(errno);
        return false;
    }
    // A regular file over cap gives EFBIG; anything that is not a regular file gives EINVAL.
    if (!S_ISREG(st.st_mode) || st.st_size > cap) {
        *why = SystemText(S_ISREG(st.st_mode) ? EFBIG : EINVAL);
        return false;
    }
    out->resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < out->size()) {
        const ssize_t n = ::read(f.fd, out->data() + done, size_t(out->size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = SystemText(errno);
            return false;
        }
        if (n == 0)
            break; // the file shrank meanwhile
        done += n;
    }
    // Keeps only the bytes actually read when the file shrank.
    out->truncate(done);
    return true;
}

qint64 RegularFileSize(const QString& path)
{
    struct stat st
    {
    };
    // lstat, so a link gives -1, and HoldsBytes is then false for it.
    if (::lstat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

QString Stage(const QString& finalPath, const QByteArray& bytes, bool flush, QString* why)
{
    QString staged;
    int error = 0;
    TFd f{CreateStaged(finalPath, &staged, &error)};
    if (f.fd < 0) {
        *why = SystemText(error);
        return {};
    }
    struct stat st
    {
    };
    bool ok = true;
    // stat follows links to the final file; the mask keeps permission, set-id and sticky bits.
    // Without a final file, the staged one keeps 0666 as narrowed by the umask.
    if (::stat(Native(finalPath).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ok = ::fchmod(f.fd, st.st_mode & 07777) == 0;
    ok = ok && WriteWhole(f.fd, bytes) && (!flush || ::fsync(f.fd) == 0);
    // errno is taken now, before close and unlink can overwrite it.
    error = ok ? 0 : errno;
    // close() is where some file systems report a failed write.
    if (::close(f.release()) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(Native(staged).constData());
        *why = SystemText(error);
        return {};
    }
    return staged;
}

bool Replace(const QString& staged, const QString& finalPath, QString* why)
{
    // rename puts the new file in place in one step; on failure the staged file is unlinked, so no
    // .tmp file stays behind.
    if (::rename(Native(staged).constData(), Native(finalPath).constData()) == 0)
        return true;
    *why = SystemText(errno);
    ::unlink(Native(staged).constData());
    return false;
}

void Remove(const QString& path)
{
    ::unlink(Native(path).constData());
}

bool FlushStaged(const QStringList& staged, const QStringList& folders, QString* why)
{
    bool flushed = true;
    if (staged.size() <= kFlushFilesOneByOne) {
        for (const QString& file : staged)
            flushed = FlushPath(file, false) && flushed;
    } else {
        flushed = FlushFileSystems(folders);
    }
    if (!flushed)
        *why = SystemText(errno);
    return flushed;
}

void FlushFolders(const QStringList& folders, qsizetype fileCount)
{
    // The number of files placed, not the number of folders, chooses between the two ways.
    if (fileCount <= kFlushFilesOneByOne) {
        for (const QString& folder : folders)
            FlushPath(folder, true);
    } else {
        FlushFileSystems(folders);
    }
}

bool WriteThrough(const QString& path, const QByteArray& bytes, QString* why)
{
    TFd f;
    // An empty path writes to the standard output, which is never closed here.
    int fd = STDOUT_FILENO;
    if (!path.isEmpty()) {
        f.fd = ::open(Native(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (f.fd < 0) {
            *why = SystemText(errno);
            return false;
        }
        fd = f.fd;
    }
    if (!WriteWhole(fd, bytes)) {
        *why = SystemText(errno);
        return false;
    }
    // Only a descriptor this call opened is closed, and a failing close counts as a failed write.
    if (f.fd >= 0 && ::close(f.release()) != 0) {
        *why = SystemText(errno);
        return false;
    }
    return true;
}

} // namespace Platform
