#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testutil {

// Folder of the committed fixtures (tests/fixtures).
QString FixturePath(const QString& name);

// Reads a whole file; fails the current test when it cannot be read.
QByteArray ReadAll(const QString& path);

// Writes bytes to a file, creating it; fails the current test when it cannot be written.
void WriteAll(const QString& path, const QByteArray& bytes);

// Little-endian values at a byte offset of a file's bytes. A read past the end fails the current
// test and gives 0, so a short file shows up as a failure, not as a crash.
quint8 U8(const QByteArray& bytes, qsizetype at);
quint16 U16(const QByteArray& bytes, qsizetype at);
quint32 U32(const QByteArray& bytes, qsizetype at);

// Copies every file under `from` (hidden ones too) to the same place under `to`, making folders;
// fails the current test when one cannot be copied.
void CopyTree(const QString& from, const QString& to);

// Every file under `folder` (hidden ones too), as paths relative to it, sorted.
QStringList FilesUnder(const QString& folder);

// Replaces the committed golden set in `golden` with the files of `made` (TARVOLT_UPDATE_GOLDEN=1).
void ReplaceGolden(const QString& golden, const QString& made);

// A 24-bit picture of the given size filled with one colour (0xRRGGBB as QColor takes it).
QImage SolidImage(int w, int h, QRgb rgb);

// Cases that only mean something on Linux (FIFOs, device nodes, hidraw, capabilities, setrlimit,
// signals, user groups) run there; elsewhere they are skipped, naming why. A case with a Windows
// counterpart (a junction for a symbolic link, a read-only or locked file, a backslash path) has it
// beside it (test_platform.cpp).
#ifdef _WIN32
inline constexpr bool kLinux = false;
#define TARVOLT_LINUX_ONLY(why) GTEST_SKIP() << "Linux only: " << (why)
#else
inline constexpr bool kLinux = true;
#define TARVOLT_LINUX_ONLY(why) static_cast<void>(0)
#endif

// The file system's number for the file under a name (its inode; 0 when there is none): a name that
// is replaced gets a new one.
quint64 FileId(const QString& path);

// Makes a named pipe (false where there are none, or on failure).
bool MakeFifo(const QString& path);

// While it lives, this process may write no file beyond `bytes`: a write past it fails as on a full
// disk, with the system's reason ("File too large"), and the signal for it is ignored.
class TFileSizeLimit
{
  public:
    explicit TFileSizeLimit(qint64 bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    quint64 soft_ = 0;
    void (*signal_)(int) = nullptr;
};

} // namespace testutil
