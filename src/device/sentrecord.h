#pragma once

// The PC's memory of what a panel's card holds, so that "Write changed" sends only the files that
// differ: the panel's protocol cannot list or read its card. One small file per panel (its vendor id,
// product id and serial number; a virtual panel's serial number is its folder), outside every
// download folder, in the designer's data folder: for each path on the card the size and SHA-256 of
// what was last written there, whichever folder it came from, or a mark that the last send to that
// path did not finish. Every write command updates it.

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

struct THIDDeviceInfo;

struct TSentFile
{
    qint64 Size = 0;
    QByteArray Sha256; // 32 bytes
    // False: a send to this path began and did not end whole, so the card's copy is unknown.
    bool Whole = true;
    bool operator==(const TSentFile&) const = default;
};

// Size and SHA-256 of a regular file, read whole; false (and *why) when it cannot be read.
bool HashFile(const QString& path, TSentFile* out, QString* why = nullptr);

// The path a folder or file is known by: its canonical form when it exists, its clean absolute form
// otherwise.
QString CanonicalPath(const QString& path);

class TSentRecord
{
  public:
    // Where the records live: the designer's data folder (its QStandardPaths::AppDataLocation), which
    // the command-line tool shares, so that both know what either sent.
    static QString DefaultFolder();

    // The record file of `panel` (vendor id, product id and serial number).
    static QString FileFor(const QString& recordFolder, const THIDDeviceInfo& panel);

    enum class TLoad { Loaded, Missing, Damaged };
    // Damaged covers a record of another version, one cut short or changed, and one that names
    // another panel; *why says what is wrong.
    TLoad Load(const QString& file, const THIDDeviceInfo& panel, QString* why);
    // Replaces the record file in one step. Throws TError.
    void Save(const QString& file, const THIDDeviceInfo& panel) const;

    // The entry of a path on the card. The card is FAT, where names differ in case only are one file,
    // so the lookup ignores case. Null when the record knows nothing of it.
    const TSentFile* Find(const QString& path) const;
    // Sets the entry of a path, replacing any entry of another spelling of it.
    void Set(const QString& path, const TSentFile& file);

    QMap<QString, TSentFile> Files; // path on the card ("00/01.elm") -> what was last written there
    QString Folder;                 // the folder the last write command that sent anything sent from
    QDateTime Written;              // when that was
    QDateTime WrittenInFull;        // the last "Write all" that sent every file whole; null: never
    QString FullFolder;             // the folder it sent
};
