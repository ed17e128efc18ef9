/*
 * Keeps, per panel, a small text record of what was last written to each card path, and hashes
 * local files so they can be compared with it. Save builds the record line by line: the magic
 * line, the panel line, the "written" and "full" lines, one "file" or "unfinished" line per entry,
 * then a "sum" line holding the SHA-256 hex of everything before it. Load reverses this, checking
 * the sum, the magic line, each line's shape and that the panel line matches the given panel, and
 * it leaves every field empty on any failure. FileFor derives the file name from the magic and
 * panel lines, so each panel has its own file.
 */
#include "device/sentrecord.h"

#include "base/atomicfile.h"
#include "base/regularfile.h"
#include "base/terror.h"
#include "device/hiddevice.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {

// Also part of the key hashed in FileFor, so changing it gives every panel a new file name, and
// old records no longer load.
constexpr char kMagic[] = "tarvolt sent-record 2";
// A record larger than this is no record of ours (a line per file of a few hundred files).
constexpr qint64 kMaxRecordSize = qint64(16) << 20;
// HashFile reads at most 1 MiB at a time, so memory stays bounded for a large file.
constexpr qint64 kReadChunk = qint64(1) << 20;

// An empty text becomes "-", so no field vanishes and the space-split field counts that Load
// checks stay fixed.
QByteArray Encoded(const QString& text)
{
    // Percent-encoding keeps every name on one line, spaces and line breaks included.
    return text.isEmpty() ? QByteArray("-") : QUrl::toPercentEncoding(text);
}

QString Decoded(const QByteArray& field)
{
    return field == "-" ? QString() : QUrl::fromPercentEncoding(field);
}

// Ids are written as four upper-case hex digits, e.g. vendor 0x20A0 and product 0x4122 give "panel
// 20A0 4122 <serial>". The same bytes feed the file name and Load's panel match, so any change
// here orphans existing records.
QByteArray PanelLine(const THIDDeviceInfo& panel)
{
    return "panel " + QByteArray::number(panel.VendorId, 16).rightJustified(4, '0').toUpper() + ' ' +
           QByteArray::number(panel.ProductId, 16).rightJustified(4, '0').toUpper() + ' ' +
           Encoded(panel.SerialNumber);
}

QByteArray Time(const QDateTime& t)
{
    return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs).toLatin1() : QByteArray("-");
}

// "-" reads back as a null time and leaves *ok as it is. Otherwise *ok turns false on a text that
// does not parse and stays false, so Load checks it only once, after the loop.
QDateTime ParseTime(const QByteArray& field, bool* ok)
{
    if (field == "-")
        return {};
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(field), Qt::ISODateWithMs);
    *ok = *ok && t.isValid();
    return t;
}

} // namespace

// canonicalFilePath is empty for a path that does not exist; the fallback resolves "." and ".."
// but not links.
QString CanonicalPath(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool HashFile(const QString& path, TSentFile* out, QString* why)
{
    // Never waits on a pipe swapped in, and reads no further than the size the file had when it was
    // opened: a file that grows all the while (a log) still ends.
    QFile file;
    try {
        OpenRegularFile(file, path, std::numeric_limits<qint64>::max());
    } catch (const TError& e) {
        if (why)
            *why = e.Message();
        return false;
    }
    // The size at open is the limit. The loop also stops at the first empty read (end or error);
    // the error check below tells the two apart. A file that shrank meanwhile is hashed as read,
    // and Size is the bytes actually read.
    const qint64 limit = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    while (size < limit) {
        const QByteArray chunk = file.read(std::min(kReadChunk, limit - size));
        if (chunk.isEmpty())
            break;
        hash.addData(chunk);
        size += chunk.size();
    }
    if (file.error() != QFile::NoError) {
        if (why)
            *why = file.errorString();
        return false;
    }
    out->Size = size;
    out->Sha256 = hash.result();
    return true;
}

QString TSentRecord::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tarvolt-designer/sent");
}

// The name is the first 32 hex digits of the SHA-256 of the magic and panel lines, plus ".txt", so
// a serial number with spaces or slashes never reaches the file name.
QString TSentRecord::FileFor(const QString& recordFolder, const THIDDeviceInfo& panel)
{
    const QByteArray key = QByteArray(kMagic) + '\n' + PanelLine(panel);
    const QByteArray name = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    return QDir(recordFolder).filePath(QString::fromLatin1(name) + QStringLiteral(".txt"));
}

// The exact match is tried first; the linear scan then finds "00/01.ELM" for an entry stored as
// "00/01.elm". If several spellings are present, the first in key order wins.
const TSentFile* TSentRecord::Find(const QString& path) const
{
    const auto exact = Files.constFind(path);
    if (exact != Files.cend())
        return &*exact;
    for (auto it = Files.cbegin(); it != Files.cend(); ++it)
        if (it.key().compare(path, Qt::CaseInsensitive) == 0)
            return &*it;
    return nullptr;
}

// After Set("00/01.ELM", …), an old "00/01.elm" entry is gone and the key keeps the new spelling.
void TSentRecord::Set(const QString& path, const TSentFile& file)
{
    Files.removeIf([&path](const auto& it) { return it.key().compare(path, Qt::CaseInsensitive) == 0; });
    Files.insert(path, file);
}

// Fields are cleared up front so Missing leaves an empty record. The damaged lambda clears them
// again, because lines parsed before the failure may already have filled them.
TSentRecord::TLoad TSentRecord::Load(const QString& fileName, const THIDDeviceInfo& panel, QString* why)
{
    Files.clear();
    Folder.clear();
    FullFolder.clear();
    Written = WrittenInFull = QDateTime();
    QFile file(fileName);
    // Missing only when nothing exists at the path; a folder there counts as Damaged.
    if (!QFileInfo::exists(fileName))
        return TLoad::Missing;
    const auto damaged = [&](const QString& reason) {
        Files.clear();
        Folder.clear();
        FullFolder.clear();
        Written = WrittenInFull = QDateTime();
        *why = reason;
        return TLoad::Damaged;
    };
    if (!QFileInfo(fileName).isFile() || QFileInfo(fileName).size() > kMaxRecordSize ||
        !file.open(QIODevice::ReadOnly))
        return damaged(QStringLiteral("it cannot be read"));
    const QByteArray bytes = file.read(kMaxRecordSize);

    // The last line holds the SHA-256 of everything before it: a record cut short or changed shows.
    const qsizetype sumAt = bytes.lastIndexOf("\nsum ");
    if (sumAt < 0 || !bytes.endsWith('\n'))
        return damaged(QStringLiteral("it is cut short"));
    const QByteArray body = bytes.left(sumAt + 1);
    const QByteArray sum = bytes.mid(sumAt + 5).trimmed();
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() != sum)
        return damaged(QStringLiteral("its check sum does not match"));

    // Because body ends in '\n', the split yields a trailing empty element; the empty-line skip
    // below absorbs it.
    const QList<QByteArray> lines = body.split('\n');
    if (lines.isEmpty() || lines[0] != kMagic)
        return damaged(QStringLiteral("it is not a record of this version"));
    bool ok = true;
    bool sawPanel = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty())
            continue;
        const QList<QByteArray> f = line.split(' ');
        // Only the last panel line counts, and it must equal PanelLine(panel) byte for byte.
        if (f[0] == "panel") {
            sawPanel = line == PanelLine(panel);
        } else if (f[0] == "written" && f.size() == 3) {
            Written = ParseTime(f[1], &ok);
            Folder = Decoded(f[2]);
        } else if (f[0] == "full" && f.size() == 3) {
            WrittenInFull = ParseTime(f[1], &ok);
            FullFolder = Decoded(f[2]);
        } else if (f[0] == "file" && f.size() == 4) {
            TSentFile sent;
            bool sizeOk = false;
            sent.Size = f[1].toLongLong(&sizeOk);
            sent.Sha256 = QByteArray::fromHex(f[2]);
            if (!sizeOk || sent.Size < 0 || sent.Sha256.size() != 32)
                return damaged(QStringLiteral("line %1 is not a file's entry").arg(i + 1));
            Files.insert(Decoded(f[3]), sent);
        } else if (f[0] == "unfinished" && f.size() == 2) {
            // Mirrors Save's output for an entry whose Whole is false: size 0 and an empty hash.
            Files.insert(Decoded(f[1]), TSentFile{0, {}, false});
        } else {
            return damaged(QStringLiteral("line %1 is not understood").arg(i + 1));
        }
    }
    if (!ok)
        return damaged(QStringLiteral("a time in it is not valid"));
    if (!sawPanel)
        return damaged(QStringLiteral("it names another panel"));
    return TLoad::Loaded;
}

// Files iterates in key order, so the same record always gives the same bytes. The sum is taken
// over a body that ends in '\n', as Load expects.
void TSentRecord::Save(const QString& fileName, const THIDDeviceInfo& panel) const
{
    QByteArray body = QByteArray(kMagic) + '\n';
    body += PanelLine(panel) + '\n';
    body += "written " + Time(Written) + ' ' + Encoded(Folder) + '\n';
    body += "full " + Time(WrittenInFull) + ' ' + Encoded(FullFolder) + '\n';
    for (auto it = Files.cbegin(); it != Files.cend(); ++it) {
        if (it->Whole)
            body += "file " + QByteArray::number(it->Size) + ' ' + it->Sha256.toHex() + ' ' + Encoded(it.key()) +
                    '\n';
        else
            body += "unfinished " + Encoded(it.key()) + '\n';
    }
    body += "sum " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    WriteFileAtomic(fileName, body);
}
