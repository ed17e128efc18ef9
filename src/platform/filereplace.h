#pragma once
// Replacing a file in one step: the bytes go to a new file beside the final name, reach the disk, and
// the new file then takes the final name. What that takes (creating the file, flushing it and its
// folder, renaming over a name that another program holds open, following links) differs by system.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Platform {

// What a name to write stands for.
struct TTarget
{
    enum class TKind {
        Replace, // absent or a regular file: replaced atomically at Path
        Stream,  // a pipe or a device: written straight through, never removed
        Refused, // anything else: Why says what it is
    } Kind = TKind::Replace;
    QString Path; // the file at the end of the name's links
    QString Why;
};

// Follows the links of an absolute, clean path to the file they lead to, so that a link stays a link
// and the file it points to gets the new bytes.
TTarget Resolve(const QString& path);

// Reads a regular file of at most cap bytes whole; never waits on a pipe or a device.
bool ReadRegular(const QString& path, qint64 cap, QByteArray* out, QString* why);
// Whether the file under this name (its links not followed) is a regular file holding exactly these bytes.
bool HoldsBytes(const QString& path, const QByteArray& bytes);
// The size of the regular file under this name (its links not followed); -1 for anything else.
qint64 RegularFileSize(const QString& path);

// Writes bytes to a new file beside finalPath (named by StageName), with the final file's permissions
// when it exists; flushes it to the disk when asked. Returns its path, or an empty one with the
// system's reason in *why.
QString Stage(const QString& finalPath, const QByteArray& bytes, bool flush, QString* why);
// The name of such a file: ".<final name>.<process>-<counter>.tmp", unique in this process.
QString StageName(const QString& finalPath);
// Puts a staged file in place of finalPath in one step. When that fails the staged file is removed
// and *why says why.
bool Replace(const QString& staged, const QString& finalPath, QString* why);
// Removes a staged file, or a file a set replaces; one that cannot be removed is left.
void Remove(const QString& path);

// Brings staged files to the disk before any of them is put in place; the folders are where they lie.
bool FlushStaged(const QStringList& staged, const QStringList& folders, QString* why);
// Brings the names put in place in these folders to the disk; fileCount is how many were.
void FlushFolders(const QStringList& folders, qsizetype fileCount);

// Writes to a pipe or a device as it is (an empty path: the standard output).
bool WriteThrough(const QString& path, const QByteArray& bytes, QString* why);

} // namespace Platform
