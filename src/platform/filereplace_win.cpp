#include "filereplace.h"

#include "paths.h"
#include "winerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <windows.h>

namespace Platform {

namespace {

// How long a replace waits for another program (a virus scanner, Explorer's preview) to let go of
// the final name, in steps of kRetryStepMs.
constexpr int kRetryForMs = 2000;
constexpr int kRetryStepMs = 50;

std::wstring Wide(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

QString LastErrorText()
{
    return WindowsErrorText(::GetLastError());
}

// Closes a handle however the scope is left.
struct THandle
{
    HANDLE h = INVALID_HANDLE_VALUE;
    ~THandle()
    {
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    }
    bool Valid() const { return h != INVALID_HANDLE_VALUE; }
    bool Close()
    {
        const bool ok = ::CloseHandle(h) != 0;
        h = INVALID_HANDLE_VALUE;
        return ok;
    }
};

bool WriteWhole(HANDLE h, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD n = 0;
        const DWORD chunk = DWORD(std::min<qsizetype>(left, 1 << 30));
        if (!::WriteFile(h, p, chunk, &n, nullptr))
            return false;
        p += n;
        left -= n;
    }
    return true;
}

bool IsLinkAttribute(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A name another program holds without letting it be replaced, for now.
bool IsPassing(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// Opens a file to read without following a link at its name, and without waiting on a pipe.
HANDLE OpenToRead(const QString& path)
{
    return ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

TTarget Resolve(const QString& start)
{
    TTarget target;
    QString path = start;
    for (int hop = 0;; ++hop) {
        const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
        target.Path = path;
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            // Absent, or a device or pipe name (\\.\pipe\name) that has no attributes to show.
            if (path.startsWith(QLatin1String("//./")))
                target.Kind = TTarget::TKind::Stream;
            return target;
        }
        if (IsLinkAttribute(attributes)) {
            const QString to = QFileInfo(path).symLinkTarget();
            if (to.isEmpty() || hop >= 40) {
                target.Kind = TTarget::TKind::Refused;
                target.Why = QCoreApplication::translate("output", "It is a link that leads to no file.");
                return target;
            }
            path = QDir::cleanPath(to);
            continue;
        }
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            target.Kind = TTarget::TKind::Refused;
            // The C library's text, the same words as on the other systems.
            target.Why = QString::fromLocal8Bit(std::strerror(EISDIR));
        }
        return target;
    }
}

bool ReadRegular(const QString& path, qint64 cap, QByteArray* out, QString* why)
{
    THandle f{OpenToRead(path)};
    if (!f.Valid()) {
        *why = LastErrorText();
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(f.h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(f.h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *why = WindowsErrorText(ERROR_INVALID_FUNCTION);
        return false;
    }
    const qint64 size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > cap) {
        *why = WindowsErrorText(ERROR_FILE_TOO_LARGE);
        return false;
    }
    out->resize(qsizetype(size));
    qsizetype done = 0;
    while (done < out->size()) {
        DWORD n = 0;
        if (!::ReadFile(f.h, out->data() + done, DWORD(out->size() - done), &n, nullptr)) {
            *why = LastErrorText();
            return false;
        }
        if (n == 0)
            break; // the file shrank meanwhile
        done += n;
    }
    out->truncate(done);
    return true;
}

qint64 RegularFileSize(const QString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return -1;
    return (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

QString Stage(const QString& finalPath, const QByteArray& bytes, bool flush, QString* why)
{
    THandle f;
    QString staged;
    for (int attempt = 0; attempt < 100 && !f.Valid(); ++attempt) {
        staged = StageName(finalPath);
        // Hidden like the dot names the other systems hide; nobody else may open it meanwhile.
        f.h = ::CreateFileW(Wide(staged).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN,
                            nullptr);
        if (!f.Valid() && ::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            *why = LastErrorText();
            return {};
        }
    }
    if (!f.Valid()) {
        *why = WindowsErrorText(ERROR_FILE_EXISTS);
        return {};
    }
    bool ok = WriteWhole(f.h, bytes) && (!flush || ::FlushFileBuffers(f.h));
    DWORD error = ok ? 0 : ::GetLastError();
    if (!f.Close() && ok) {
        ok = false;
        error = ::GetLastError();
    }
    if (!ok) {
        ::DeleteFileW(Wide(staged).c_str());
        *why = WindowsErrorText(error);
        return {};
    }
    return staged;
}

bool Replace(const QString& staged, const QString& finalPath, QString* why)
{
    const std::wstring from = Wide(staged);
    const std::wstring to = Wide(finalPath);
    // The final name is no hidden file; the attribute only kept the staged file out of sight.
    ::SetFileAttributesW(from.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A read-only final name is replaced as on the other systems, where only the folder decides.
    const DWORD attributes = ::GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        ::SetFileAttributesW(to.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    DWORD error = 0;
    for (int waited = 0;; waited += kRetryStepMs) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        error = ::GetLastError();
        if (!IsPassing(error) || waited >= kRetryForMs)
            break;
        ::Sleep(kRetryStepMs);
    }
    *why = WindowsErrorText(error);
    ::DeleteFileW(from.c_str());
    return false;
}

void Remove(const QString& path)
{
    RemoveEntry(path);
}

bool FlushStaged(const QStringList& staged, const QStringList& folders, QString* why)
{
    Q_UNUSED(folders); // flushing a whole volume needs an administrator; each file is flushed instead
    for (const QString& file : staged) {
        THandle f{::CreateFileW(Wide(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (!f.Valid() || !::FlushFileBuffers(f.h)) {
            *why = LastErrorText();
            return false;
        }
    }
    return true;
}

void FlushFolders(const QStringList& folders, qsizetype fileCount)
{
    // MOVEFILE_WRITE_THROUGH has brought each rename to the disk already; a folder cannot be flushed.
    Q_UNUSED(folders);
    Q_UNUSED(fileCount);
}

bool WriteThrough(const QString& path, const QByteArray& bytes, QString* why)
{
    THandle f;
    HANDLE h = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (!path.isEmpty()) {
        f.h = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (!f.Valid()) {
            *why = LastErrorText();
            return false;
        }
        h = f.h;
    }
    if (!WriteWhole(h, bytes)) {
        *why = LastErrorText();
        return false;
    }
    if (f.Valid() && !f.Close()) {
        *why = LastErrorText();
        return false;
    }
    return true;
}

} // namespace Platform
