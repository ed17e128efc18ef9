/*
 * Reads a panel's file set from a folder or from in-memory files through TSetSource and checks it,
 * building a TPanelSet of parsed screens, splash clock, animation and power-fail data together
 * with a list of findings. ReadPanelSet drives everything: it lists the entries, reads lcdconfig
 * to learn how many screen folders to read, reads each with ReadScreen, takes the splash size from
 * the first screen, then reads the clock, animation and power-fail files, and finally reports
 * every listed entry the panel would not read. Each problem is appended through TFindings to
 * set.Findings; ignored findings mark files the panel passes by, and Whole, Problems and
 * CheckReport treat the two kinds apart. Names are matched without regard to case throughout.
 */
#include "panel/panelset.h"

#include "base/atomicfile.h"
#include "base/bytes.h"
#include "base/codepage.h"
#include "base/terror.h"
#include "model/elementkind.h"
#include "output/digits.h"
#include "output/screenfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// Every name comparison in this file goes through this, so names that differ only in case count as
// the same file.
QString Lower(const QString& path)
{
    return path.toLower();
}

// --- findings ---------------------------------------------------------------------------------------

class TFindings
{
  public:
    // Appends to a vector the caller owns; that vector must outlive this object, as set.Findings
    // does in ReadPanelSet.
    explicit TFindings(std::vector<TSetFinding>& out) : out_(out) {}

    // Passing ignored = true records a file the panel skips; such findings do not make the set
    // incomplete in Whole.
    void Add(TSetPart part, int screen, const QString& file, const QString& problem, bool ignored = false)
    {
        out_.push_back({part, screen, ignored, file, problem});
    }

  private:
    std::vector<TSetFinding>& out_;
};

// A file and the part of the set its findings keep from being drawn.
struct TExpect
{
    TSetPart Part;
    int Screen;
    QString File;
};

// Reads a file whose size is exactly `size`; otherwise a finding and nothing. A missing file is a
// finding only when `required`.
std::optional<QByteArray> ReadExact(const TSetSource& source, TFindings& findings, const TExpect& where,
                                    qint64 size, const QString& sizeText, bool required = true)
{
    // A negative size means the source has no such file.
    const qint64 actual = source.Size(where.File);
    if (actual < 0) {
        if (required)
            findings.Add(where.Part, where.Screen, where.File, TPanelText::tr("missing"));
        return std::nullopt;
    }
    // A wrong size is reported without reading, e.g. a 3-byte lcdconfig gives "3 bytes, 1
    // expected".
    if (actual != size) {
        findings.Add(where.Part, where.Screen, where.File,
                     TPanelText::tr("%1 bytes, %2 expected").arg(actual).arg(sizeText));
        return std::nullopt;
    }
    try {
        QByteArray bytes = source.Read(where.File, size);
        // A short read is reported instead of returned, so callers can index every byte up to
        // size.
        if (bytes.size() != size) {
            findings.Add(where.Part, where.Screen, where.File,
                         TPanelText::tr("%1 bytes could be read, %2 expected").arg(bytes.size()).arg(size));
            return std::nullopt;
        }
        return bytes;
    } catch (const TError& e) {
        findings.Add(where.Part, where.Screen, where.File, e.Message());
        return std::nullopt;
    }
}

QString PictureSizeText(QSize size)
{
    // Two bytes per pixel: a 240 x 320 picture gives "153600 (240 x 320 pixels)".
    return TPanelText::tr("%1 (%2 x %3 pixels)")
        .arg(qint64(size.width()) * size.height() * 2)
        .arg(size.width())
        .arg(size.height());
}

// A 16-bit image file of a known size.
QImage ReadPicture(const TSetSource& source, TFindings& findings, const TExpect& where, QSize size,
                   bool required = true)
{
    // Computed in qint64 so the product of width, height and two cannot overflow int.
    const qint64 bytes = qint64(size.width()) * size.height() * 2;
    const auto data = ReadExact(source, findings, where, bytes, PictureSizeText(size), required);
    if (!data)
        return {};
    // On any finding the result is a null QImage, which callers can test with isNull.
    return PictureFrom16bitArray(Pixels16FromBytes(*data), size.width(), size.height());
}

// Only for messages; a kind outside the list still yields text such as "kind 9".
QString KindName(quint8 kind)
{
    switch (kind) {
    case ekDRO:
        return TPanelText::tr("DRO");
    case ekLED:
        return TPanelText::tr("LED");
    case ekBar:
        return TPanelText::tr("bar");
    case ekShift:
        return TPanelText::tr("shift mark");
    case ekStatus:
        return TPanelText::tr("status line");
    case ekClock:
        return TPanelText::tr("clock");
    default:
        return TPanelText::tr("kind %1").arg(kind);
    }
}

// --- one screen folder ------------------------------------------------------------------------------

const char BarSegments[] = {'R', 'Y', 'G', 'B'};

// Fills one TPanelScreen from its folder: first the element table, whose header sets orientation,
// size and background colour and whose records decide which bar pictures exist, then the
// background read at that size, then four pictures per bar record. When the header is absent or
// its orientation is invalid, screen.Size keeps whatever it held.
void ReadScreen(const TSetSource& source, TFindings& findings, TPanelScreen& screen, int index,
                bool folderExists)
{
    const QString folder = screen.Folder;
    auto file = [&](const QString& name) { return folder + '/' + name; };
    auto add = [&](const QString& name, const QString& problem) {
        findings.Add(TSetPart::Screen, index, name, problem);
    };
    if (!folderExists) {
        // A missing folder is a single finding; none of its files are then looked for.
        add(folder + '/', TPanelText::tr("missing"));
        return;
    }

    // The element table: its header says the orientation and size the background must have.
    const QString elm = file(QStringLiteral("01.elm"));
    const qint64 elmSize = source.Size(elm);
    // The record count in the header is one byte, so a table longer than 255 records can never
    // match it.
    const qint64 maxElm = ElementTableHeaderSize + 255 * ElementTableRecordSize;
    QByteArray table;
    if (elmSize < 0) {
        add(elm, TPanelText::tr("missing"));
    } else if (elmSize < ElementTableHeaderSize) {
        add(elm, TPanelText::tr("%1 bytes, shorter than the %2-byte header")
                     .arg(elmSize)
                     .arg(ElementTableHeaderSize));
    } else if (elmSize > maxElm) {
        add(elm,
            TPanelText::tr("%1 bytes, more than a table of 255 records holds (%2)").arg(elmSize).arg(maxElm));
    } else {
        try {
            table = source.Read(elm, elmSize);
        } catch (const TError& e) {
            add(elm, e.Message());
        }
    }
    // Reached only if the read succeeded; a skipped or failed read leaves table empty and the
    // screen without records.
    if (table.size() >= ElementTableHeaderSize) {
        const TRecordReader h(QByteArrayView(table).first(ElementTableHeaderSize));
        const quint8 version = h.U8(0), landscape = h.U8(1);
        const int w = h.U16(2), hgt = h.U16(4), announced = h.U8(6);
        // A wrong version is reported, but the rest of the header is still used.
        if (version != 1)
            add(elm, TPanelText::tr("the header begins with %1, not 1").arg(version));
        if (landscape > 1) {
            add(elm, TPanelText::tr("orientation %1, neither 0 (portrait) nor 1 (landscape)").arg(landscape));
        } else {
            // OrientationRead lets ReadPanelSet tell whether the splash size it copies from screen
            // 0 came from a header.
            screen.OrientationRead = true;
            screen.Landscape = landscape == 1;
            const QSize expected = screen.Landscape ? QSize(320, 240) : QSize(240, 320);
            if (QSize(w, hgt) != expected) {
                add(elm, TPanelText::tr("a %1 screen of %2 x %3; the panel's is %4 x %5")
                             .arg(screen.Landscape ? TPanelText::tr("landscape") : TPanelText::tr("portrait"))
                             .arg(w)
                             .arg(hgt)
                             .arg(expected.width())
                             .arg(expected.height()));
            }
            // The size follows the orientation even when the header's width and height disagree,
            // so the background is read at the panel's size.
            screen.Size = expected;
        }
        screen.BackColor = h.U16(7);

        const qint64 body = table.size() - ElementTableHeaderSize;
        // With a body of three whole records plus 5 bytes, present is 3 and over is 5.
        const qint64 present = body / ElementTableRecordSize, over = body % ElementTableRecordSize;
        if (present != announced || over != 0) {
            if (over == 0)
                add(elm, TPanelText::tr("%1 records announced, %2 present").arg(announced).arg(present));
            else
                add(elm, TPanelText::tr("%1 records announced, %2 present and %3 bytes more")
                             .arg(announced)
                             .arg(present)
                             .arg(over));
        }
        // Only records both announced and wholly present are parsed, so neither trailing bytes nor
        // absent records are read.
        const qint64 n = std::min<qint64>(announced, present);
        for (qint64 r = 0; r < n; ++r) {
            const TPanelRecord rec = ParsePanelRecord(QByteArrayView(table).sliced(
                ElementTableHeaderSize + r * ElementTableRecordSize, ElementTableRecordSize));
            // Records of a kind the panel does not draw are still kept in screen.Records after the
            // finding.
            if (!IsPanelRecordKind(rec.Kind)) {
                add(elm,
                    TPanelText::tr("record %1: kind %2 is not one the panel draws").arg(r).arg(rec.Kind));
            } else if (IsCellText(rec.Kind) && rec.Kind != ekDRO) {
                // The panel fills a status line's or clock's cells with text it learns at run time: the
                // rectangle must be a whole number of cells.
                const int cw = 8 * rec.ScaleW, ch = 14 * rec.ScaleH;
                // With ScaleW 2 and ScaleH 1 a cell is 16 x 14, so a 48 x 14 record passes and 50
                // x 14 does not; a zero ScaleW accepts only width 0 and avoids a modulo by zero.
                if (rec.Height != ch || (cw == 0 ? rec.Width != 0 : rec.Width % cw != 0))
                    add(elm, TPanelText::tr("record %1 (%2): %3 x %4 is not a row of whole %5 x %6 cells")
                                 .arg(r)
                                 .arg(KindName(rec.Kind))
                                 .arg(rec.Width)
                                 .arg(rec.Height)
                                 .arg(cw)
                                 .arg(ch));
            }
            screen.Records.push_back(rec);
        }
    }

    // Without a header the background's size is that of either orientation: the same bytes.
    screen.Background =
        ReadPicture(source, findings, {TSetPart::Screen, index, file("01bkg.bin")}, screen.Size);

    // Bar picture names come from the record's index in the table, not from any field of the
    // record.
    for (int r = 0; r < int(screen.Records.size()); ++r) {
        if (screen.Records[size_t(r)].Kind != ekBar)
            continue;
        TPanelBarPictures pictures;
        QImage* segmentPics[] = {&pictures.Red, &pictures.Yellow, &pictures.Green, &pictures.Bkg};
        for (int s = 0; s < 4; ++s) {
            const QString name = file(BarPictureName(r, BarSegments[s]));
            const qint64 size = source.Size(name);
            if (size < 0) {
                add(name, TPanelText::tr("missing (the bar of record %1)").arg(r));
            } else if (size % 2 != 0) {
                add(name, TPanelText::tr("%1 bytes, not a whole number of pixels").arg(size));
            } else if (size > MaxBarPictureBytes) {
                add(name, TPanelText::tr("%1 bytes, more than a bar picture row holds (%2)")
                              .arg(size)
                              .arg(MaxBarPictureBytes));
            } else if (size > 0) {
                try {
                    const QByteArray bytes = source.Read(name, size);
                    if (bytes.size() != size)
                        add(name, TPanelText::tr("%1 bytes could be read, %2 expected")
                                      .arg(bytes.size())
                                      .arg(size));
                    else
                        *segmentPics[s] = PictureFrom16bitArray(Pixels16FromBytes(bytes), int(size / 2), 1);
                } catch (const TError& e) {
                    add(name, e.Message());
                }
            }
        }
        // Stored even when some segments failed, with those images left null.
        screen.Bars[r] = std::move(pictures);
    }
}

// The files a screen folder may hold, lower case.
QSet<QString> ScreenFolderFiles(const TPanelScreen& screen)
{
    // 01bkg.bmp is not read here but is listed so it is not reported as a stray file.
    QSet<QString> names{QStringLiteral("01.elm"), QStringLiteral("01bkg.bin"), QStringLiteral("01bkg.bmp")};
    // Only records that were read count, so bar pictures of records beyond the read ones are
    // reported as stray.
    for (int r = 0; r < int(screen.Records.size()); ++r)
        if (screen.Records[size_t(r)].Kind == ekBar)
            for (char s : BarSegments)
                names.insert(Lower(BarPictureName(r, s)));
    return names;
}

QString FrameName(int i)
{
    // At least two digits: 7 gives a07.bin, 123 gives a123.bin.
    return QString::asprintf("a%.2d.bin", i);
}

const QRegularExpression& FrameNamePattern()
{
    // Accepts two or more digits so longer names are recognised as frames; the caller then checks
    // the name round-trips through FrameName.
    static const QRegularExpression re(QStringLiteral("^a(\\d{2,})\\.bin$"));
    return re;
}

const QRegularExpression& ScreenFolderPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\d{2,}$"));
    return re;
}

// The screen index of a folder name written with "%.2d", or -1 ("007" is no screen's folder).
int ScreenIndexOf(const QString& name)
{
    if (!ScreenFolderPattern().match(name).hasMatch())
        return -1;
    bool ok = false;
    const int i = name.toInt(&ok);
    // The round trip rejects any other spelling: "05" gives 5 and "100" gives 100, while a number
    // too large for int fails toInt and gives -1.
    return ok && QString::asprintf("%.2d", i) == name ? i : -1;
}

QString TemporaryFileText()
{
    return TPanelText::tr("a temporary file that an interrupted save left; not part of the set, the download "
                          "skips it");
}

} // namespace

// --- sources -----------------------------------------------------------------------------------------

TFolderSource::TFolderSource(const QString& folder) : folder_(folder)
{
    // The folder is listed once here; Size later answers only from this snapshot, so files added
    // afterwards count as missing.
    const QDir dir(folder);
    exists_ = !folder.isEmpty() && dir.exists();
    if (!exists_)
        return;
    // Hidden and system entries are listed too, so they can be reported as stray.
    const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& top : dir.entryInfoList(filters, QDir::Name)) {
        // Only one level of subfolders is listed, with folders marked by a trailing '/'; symbolic
        // links are listed as plain entries and not followed.
        if (top.isDir() && !top.isSymLink()) {
            const QString sub = top.fileName() + '/';
            entries_ << sub;
            for (const QFileInfo& inner : QDir(top.absoluteFilePath()).entryInfoList(filters, QDir::Name)) {
                const bool isDir = inner.isDir() && !inner.isSymLink();
                entries_ << sub + inner.fileName() + (isDir ? QStringLiteral("/") : QString());
            }
        } else {
            entries_ << top.fileName();
        }
    }
    for (const QString& e : std::as_const(entries_))
        byLowerName_.insert(Lower(e), e);
}

QString TFolderSource::Actual(const QString& path) const
{
    // An unknown name gives an empty string, which Size treats as absent.
    return byLowerName_.value(Lower(path));
}

qint64 TFolderSource::Size(const QString& path) const
{
    const QString actual = Actual(path);
    // Folders and unlisted names both give -1.
    if (actual.isEmpty() || actual.endsWith('/'))
        return -1;
    const QFileInfo info(QDir(folder_).filePath(actual));
    return info.isFile() ? info.size() : -1;
}

QByteArray TFolderSource::Read(const QString& path, qint64 limit) const
{
    // An unlisted name is still tried as given, so Read can open a file the snapshot lacks.
    const QString name = QDir(folder_).filePath(Actual(path).isEmpty() ? path : Actual(path));
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw TError(QCoreApplication::translate("output", "Cannot open file \"%1\". %2")
                         .arg(QDir::toNativeSeparators(name), f.errorString()));
    // A negative limit reads nothing instead of failing.
    return f.read(std::max<qint64>(0, limit));
}

const QByteArray* TMemorySource::Find(const QString& path) const
{
    // An exact match is tried first, then a scan in Files' order that returns the first name equal
    // apart from case.
    const auto it = Files.find(path);
    if (it != Files.end())
        return &it->second;
    const QString lower = Lower(path);
    for (const auto& [name, bytes] : Files)
        if (Lower(name) == lower)
            return &bytes;
    return nullptr;
}

QStringList TMemorySource::Entries() const
{
    QStringList out;
    QSet<QString> folders;
    // Builds a listing shaped like TFolderSource's: top-level files, top-level folders ending in
    // '/', and files one level inside; each folder appears once regardless of case, in first-seen
    // order.
    auto folder = [&](const QString& f) {
        if (!folders.contains(Lower(f))) {
            folders.insert(Lower(f));
            out << f;
        }
    };
    // Explicit Folders come first, so folders with no files are listed too.
    for (const QString& f : Folders)
        folder(f.endsWith('/') ? f : f + '/');
    for (const auto& [name, bytes] : Files) {
        const qsizetype slash = name.indexOf('/');
        if (slash < 0) {
            out << name;
            continue;
        }
        folder(name.left(slash + 1));
        const qsizetype second = name.indexOf('/', slash + 1);
        if (second < 0)
            out << name;
        else
            folder(name.left(second + 1)); // deeper contents are never listed
    }
    return out;
}

qint64 TMemorySource::Size(const QString& path) const
{
    const QByteArray* b = Find(path);
    return b ? b->size() : -1;
}

QByteArray TMemorySource::Read(const QString& path, qint64 limit) const
{
    const QByteArray* b = Find(path);
    return b ? b->left(qsizetype(std::max<qint64>(0, limit))) : QByteArray();
}

// --- records -----------------------------------------------------------------------------------------

bool IsPanelRecordKind(quint8 kind)
{
    return IsPanelDrawn(kind);
}

TPanelRecord ParsePanelRecord(QByteArrayView bytes)
{
    // The fixed prefix is read through the reader; the format text starts at byte 28 and is cut at
    // the first NUL, or keeps all RecordFormatCapacity bytes when there is none.
    const TRecordReader r(bytes.first(ElementTableRecordSize));
    TPanelRecord rec;
    rec.Kind = r.U8(0);
    rec.Order = r.U8(1);
    rec.X = r.I16(2);
    rec.Y = r.I16(4);
    rec.Width = r.U16(6);
    rec.Height = r.U16(8);
    rec.MaxVal = r.U16(10);
    rec.ScaleW = r.U8(12);
    rec.ScaleH = r.U8(13);
    rec.RedPct = r.U8(14);
    rec.YellowPct = r.U8(15);
    rec.Fore = r.U16(16);
    rec.Back = r.U16(18);
    rec.ShowAsAxis = r.U8(21);
    rec.AxisColor = r.U16(22);
    rec.AxisNum = r.U8(24);
    rec.LedMode = r.U8(25);
    rec.BlinkInterval = r.U16(26);
    const QByteArrayView format = bytes.sliced(28, RecordFormatCapacity);
    const qsizetype end = format.indexOf('\0');
    rec.Format = (end < 0 ? format : format.first(end)).toByteArray();
    return rec;
}

// --- the set -----------------------------------------------------------------------------------------

bool TPanelSet::Whole() const
{
    // Ignored findings do not count: a set whose only findings are stray files is still whole.
    return std::none_of(Findings.begin(), Findings.end(), [](const TSetFinding& f) { return !f.Ignored; });
}

QStringList TPanelSet::Problems(TSetPart part, int screen) const
{
    QStringList out;
    for (const TSetFinding& f : Findings)
        if (!f.Ignored && f.Part == part && (part != TSetPart::Screen || f.Screen == screen))
            out << f.Text();
    return out;
}

TPanelSet ReadPanelSet(const TSetSource& source)
{
    TPanelSet set;
    TFindings findings(set.Findings);
    const QStringList entries = source.Entries();

    // Two names for one file on the card: the panel reads one of them, which is not known here.
    for (const auto& [first, second] : SameNamesOnCard(entries))
        findings.Add(TSetPart::Set, -1, second,
                     TPanelText::tr("the same file on the card as \"%1\", where names that differ only in case "
                                    "are one; rename one of them")
                         .arg(first));

    QSet<QString> topFolders; // lower case, without the '/'
    for (const QString& e : entries) {
        const QString lower = Lower(e);
        // An entry is a top-level folder when its only '/' is the last character, e.g. "00/" but
        // not "00/sub/".
        if (lower.endsWith('/') && lower.count('/') == 1)
            topFolders.insert(lower.chopped(1));
    }

    // lcdconfig: the number of work screens. Without it the screen folders found from 00 on stand in.
    const QString config = QStringLiteral("lcdconfig");
    // Exactly one byte; a zero count is reported but kept, so then no screen is read.
    if (const auto bytes = ReadExact(source, findings, {TSetPart::Set, -1, config}, 1, QStringLiteral("1"))) {
        set.ScreenCount = quint8(bytes->at(0));
        if (set.ScreenCount == 0)
            findings.Add(TSetPart::Set, -1, config, TPanelText::tr("announces no work screen"));
    } else {
        // Without a readable lcdconfig the count is the run of consecutive folders from 00: with
        // 00 and 02 only, it is 1; the cap of 255 keeps it within quint8.
        while (topFolders.contains(QString::asprintf("%.2d", set.ScreenCount)) && set.ScreenCount < 255)
            ++set.ScreenCount;
    }

    set.Screens.resize(size_t(set.ScreenCount));
    for (int i = 0; i < set.ScreenCount; ++i) {
        TPanelScreen& screen = set.Screens[size_t(i)];
        screen.Folder = QString::asprintf("%.2d", i);
        // Whether the folder exists comes from the lower-case listing, so a folder named in
        // another case still counts.
        ReadScreen(source, findings, screen, i, topFolders.contains(screen.Folder));
    }

    // The splash and power-fail screens take the first work screen's size.
    if (!set.Screens.empty()) {
        // With no screens the splash size keeps whatever TPanelSet starts with and SplashSizeKnown
        // is not set here.
        set.SplashSize = set.Screens.front().Size;
        set.SplashSizeKnown = set.Screens.front().OrientationRead;
    }

    set.Logo =
        ReadPicture(source, findings, {TSetPart::Splash, -1, QStringLiteral("logo.bin")}, set.SplashSize);

    // The clock: tm.bin and the eleven digit files it needs.
    const QString tm = QStringLiteral("tm.bin");
    const QStringList digitNames = DigitFileNames(); // n01.bin first
    // tm.bin is optional; only when it exists are the digit files looked for and required.
    if (source.Size(tm) >= 0) {
        if (const auto bytes =
                ReadExact(source, findings, {TSetPart::Splash, -1, tm}, 17, QStringLiteral("17"))) {
            const TRecordReader r(*bytes);
            TPanelClock clock;
            clock.Hours = QPoint(r.U16(0), r.U16(2));
            clock.Minutes = QPoint(r.U16(4), r.U16(6));
            clock.Digit = QSize(r.U16(8), r.U16(10));
            clock.Transparent = r.U8(12) != 0;
            clock.BackColor = r.U16(13);
            clock.DigitColor = r.U16(15);
            // Two digits side by side: digits of 25 x 35 need a 50 x 35 field, and a clock whose
            // field does not fit is not kept.
            const QSize field(2 * clock.Digit.width(), clock.Digit.height());
            if (clock.Digit.isEmpty() || field.width() > set.SplashSize.width() ||
                field.height() > set.SplashSize.height()) {
                findings.Add(
                    TSetPart::Splash, -1, tm,
                    TPanelText::tr("digits of %1 x %2: a field of two does not fit the %3 x %4 splash screen")
                        .arg(clock.Digit.width())
                        .arg(clock.Digit.height())
                        .arg(set.SplashSize.width())
                        .arg(set.SplashSize.height()));
            } else {
                set.Clock = clock;
            }
        }
        // A digit file holds the firmware's 25 x 35 glyph, or a glyph of the clock's own digit size.
        const QSize standard(DigitFileWidth, DigitFileHeight);
        // The clock's own digit size is allowed only when tm.bin was accepted; otherwise only the
        // standard size is expected.
        const QSize own = set.Clock ? set.Clock->Digit : standard;
        auto bytesOf = [](QSize size) { return qint64(size.width()) * size.height() * 2; };
        const QString expected =
            own == standard ? PictureSizeText(standard)
                            : TPanelText::tr("%1 or %2").arg(PictureSizeText(standard), PictureSizeText(own));
        for (int k = 0; k < digitNames.size(); ++k) {
            const QString& name = digitNames[k];
            const qint64 size = source.Size(name);
            if (size < 0) {
                findings.Add(TSetPart::Splash, -1, name, TPanelText::tr("missing; tm.bin shows the clock"));
                continue;
            }
            // A file matching neither size is checked against the standard size, and the finding
            // names both sizes allowed.
            const QSize pixels = size == bytesOf(own) ? own : standard;
            if (const auto bytes =
                    ReadExact(source, findings, {TSetPart::Splash, -1, name}, bytesOf(pixels), expected)) {
                // The first name is the colon; the remaining names fill Digits in order.
                TPanelDigit& digit = k == 0 ? set.Colon : set.Digits[size_t(k - 1)];
                digit.Size = pixels;
                digit.Pixels = Pixels16FromBytes(*bytes);
            }
        }
    }

    // The animation: anime.bin and exactly the frame files it announces.
    const QString anime = QStringLiteral("anime.bin");
    // Stays -1 unless anime.bin had the right size; the stray-file pass below relies on this to
    // tell a misfit anime.bin from an absent one.
    int announcedFrames = -1;
    if (source.Size(anime) >= 0) {
        if (const auto bytes =
                ReadExact(source, findings, {TSetPart::Splash, -1, anime}, 11, QStringLiteral("11"))) {
            const TRecordReader r(*bytes);
            TPanelAnimation a;
            announcedFrames = r.U8(0);
            a.Speed = r.U16(1);
            a.Position = QPoint(r.U16(3), r.U16(5));
            a.FrameSize = QSize(r.U16(7), r.U16(9));
            bool ok = true;
            if (announcedFrames == 0) {
                findings.Add(TSetPart::Splash, -1, anime, TPanelText::tr("announces no frame"));
                ok = false;
            }
            // Frames 100 pixels wide at x 150 end at 250 on a 240-wide splash and are rejected.
            if (a.FrameSize.isEmpty() ||
                qint64(a.Position.x()) + a.FrameSize.width() > set.SplashSize.width() ||
                qint64(a.Position.y()) + a.FrameSize.height() > set.SplashSize.height()) {
                findings.Add(
                    TSetPart::Splash, -1, anime,
                    TPanelText::tr("frames of %1 x %2 at %3, %4 do not lie within the %5 x %6 splash screen")
                        .arg(a.FrameSize.width())
                        .arg(a.FrameSize.height())
                        .arg(a.Position.x())
                        .arg(a.Position.y())
                        .arg(set.SplashSize.width())
                        .arg(set.SplashSize.height()));
                ok = false;
            }
            // Frozen before the frame loop: frames are read only when the header was valid, but
            // each missing frame is still reported.
            const bool placed = ok;
            for (int i = 0; i < announcedFrames; ++i) {
                const QString name = FrameName(i);
                if (source.Size(name) < 0) {
                    findings.Add(
                        TSetPart::Splash, -1, name,
                        TPanelText::tr("missing; anime.bin announces %1 frames").arg(announcedFrames));
                    ok = false;
                } else if (placed) {
                    QImage frame = ReadPicture(source, findings, {TSetPart::Splash, -1, name}, a.FrameSize);
                    ok = ok && !frame.isNull();
                    // A frame that could not be read is still pushed, but the animation as a whole
                    // is then not kept.
                    a.Frames.push_back(std::move(frame));
                }
            }
            // Kept only when frames were announced, the geometry fits, and every announced frame
            // is present and readable.
            if (ok)
                set.Animation = std::move(a);
        }
    }
    // Checked again because the stray-file pass must know anime.bin exists even when it had the
    // wrong size.
    const bool animeExists = source.Size(anime) >= 0;

    // The power-fail screen: its readout (optional) and its picture.
    const QString pwr = QStringLiteral("pwr.bin");
    // pwr.bin is optional: its absence is no finding, but a wrong size is.
    if (const auto bytes = ReadExact(source, findings, {TSetPart::PowerFail, -1, pwr}, ElementTableRecordSize,
                                     QString::number(ElementTableRecordSize), false)) {
        const TPanelRecord rec = ParsePanelRecord(*bytes);
        if (rec.Kind != ekDRO)
            findings.Add(TSetPart::PowerFail, -1, pwr,
                         TPanelText::tr("kind %1; the power-fail readout is a DRO (0)").arg(rec.Kind));
        else
            set.PowerFailDro = rec;
    }
    set.PowerFail = ReadPicture(source, findings, {TSetPart::PowerFail, -1, QStringLiteral("pwrfail.bin")},
                                set.SplashSize);

    // What the panel passes by.
    QSet<QString> known{config, QStringLiteral("logo.bin"), pwr, QStringLiteral("pwrfail.bin")};
    if (source.Size(tm) >= 0) {
        known.insert(tm);
        for (const QString& n : digitNames)
            known.insert(n);
    }
    if (animeExists)
        known.insert(anime);
    for (const QString& e : entries) {
        const QString lower = Lower(e);
        const qsizetype slash = lower.indexOf('/');
        if (slash < 0) {
            if (known.contains(lower))
                continue;
            const auto frame = FrameNamePattern().match(lower);
            if (frame.hasMatch() && animeExists && announcedFrames < 0)
                continue; // anime.bin itself does not fit: that finding covers its frames
            if (frame.hasMatch() && announcedFrames >= 0) {
                const int i = frame.captured(1).toInt();
                // With 3 frames announced, a02.bin passes and a03.bin is reported as beyond them;
                // a name like a007.bin fails the round trip and gets the general message.
                if (FrameName(i) == lower && i < announcedFrames)
                    continue;
                if (FrameName(i) == lower) {
                    findings.Add(
                        TSetPart::Splash, -1, e,
                        TPanelText::tr("beyond the %1 frames anime.bin announces").arg(announcedFrames));
                    continue;
                }
            }
            QString why = TPanelText::tr("not part of the set; the panel ignores it");
            if (IsTemporaryFileName(e))
                why = TemporaryFileText();
            else if (digitNames.contains(lower))
                why = TPanelText::tr("a digit file without tm.bin; the panel ignores it");
            else if (frame.hasMatch())
                why = TPanelText::tr("a frame file without anime.bin; the panel ignores it");
            findings.Add(TSetPart::Set, -1, e, why, true);
            continue;
        }
        const QString top = lower.left(slash);
        const int index = ScreenIndexOf(top);
        // A folder counts as a screen's only when its index is below ScreenCount.
        const bool screenFolder = index >= 0 && index < set.ScreenCount;
        if (slash == lower.size() - 1) { // a top-level folder
            if (!screenFolder)
                findings.Add(
                    TSetPart::Set, -1, e,
                    index >= 0
                        ? TPanelText::tr("a screen folder beyond the %1 that lcdconfig announces; the panel "
                                         "ignores it")
                              .arg(set.ScreenCount)
                        : TPanelText::tr("not part of the set; the panel ignores it"),
                    true);
            continue;
        }
        if (!screenFolder)
            continue; // inside a folder already reported
        const QString rest = lower.mid(slash + 1);
        // Any subfolder inside a screen folder, and any file not among that screen's expected
        // names, is stray; the comparison is in lower case.
        if (rest.endsWith('/') || !ScreenFolderFiles(set.Screens[size_t(index)]).contains(rest))
            findings.Add(TSetPart::Set, -1, e,
                         IsTemporaryFileName(e.mid(slash + 1)) ? TemporaryFileText()
                                                              : TPanelText::tr("not part of the set; the panel ignores it"),
                         true);
    }
    return set;
}

QStringList CheckReport(const TPanelSet& set)
{
    // Findings that matter come first, then ignored ones, each group in the order found.
    QStringList out;
    for (const TSetFinding& f : set.Findings)
        if (!f.Ignored)
            out << f.Text();
    for (const TSetFinding& f : set.Findings)
        if (f.Ignored)
            out << f.Text();
    return out;
}
