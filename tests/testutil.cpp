#include "testutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace testutil {

void CopyTree(const QString& from, const QString& to)
{
    for (const QString& name : FilesUnder(from)) {
        const QString target = QDir(to).filePath(name);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(QDir(from).filePath(name), target))
            ADD_FAILURE() << "cannot copy " << name.toStdString();
    }
}

QStringList FilesUnder(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

void ReplaceGolden(const QString& golden, const QString& made)
{
    QDir(golden).removeRecursively();
    for (const QString& name : FilesUnder(made)) {
        QDir().mkpath(QFileInfo(QDir(golden).filePath(name)).path());
        QFile::copy(QDir(made).filePath(name), QDir(golden).filePath(name));
    }
}


QString FixturePath(const QString& name)
{
    return QStringLiteral(TARVOLT_FIXTURES "/") + name;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

quint8 U8(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || at >= bytes.size()) {
        ADD_FAILURE() << "read at " << at << " of " << bytes.size() << " bytes";
        return 0;
    }
    return quint8(bytes[at]);
}

quint16 U16(const QByteArray& bytes, qsizetype at)
{
    return quint16(U8(bytes, at) | U8(bytes, at + 1) << 8);
}

quint32 U32(const QByteArray& bytes, qsizetype at)
{
    return U16(bytes, at) | quint32(U16(bytes, at + 2)) << 16;
}

QImage SolidImage(int w, int h, QRgb rgb)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(QColor::fromRgb(rgb));
    return img;
}

quint64 FileId(const QString& path)
{
#ifdef _WIN32
    const HANDLE h = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    return ok ? (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
#else
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
#endif
}

bool MakeFifo(const QString& path)
{
#ifdef _WIN32
    Q_UNUSED(path);
    return false;
#else
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
}

#ifdef _WIN32
// No per-process file size limit there; the cases that need one are skipped.
TFileSizeLimit::TFileSizeLimit(qint64 bytes)
{
    Q_UNUSED(bytes);
    ADD_FAILURE() << "no file size limit on this system";
}

TFileSizeLimit::~TFileSizeLimit() = default;
#else
TFileSizeLimit::TFileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    soft_ = limit.rlim_cur;
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ADD_FAILURE() << "cannot lower the file size limit";
}

TFileSizeLimit::~TFileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(soft_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, signal_);
}
#endif

} // namespace testutil
