/*
 * Reads, checks and writes the binary project file. The file holds a project header with the
 * splash settings, then one screen block per work screen and a last block for the power-fail
 * screen; each block is a header followed by fixed-size element records. LoadProject reads the
 * file under a size limit and turns the text form into bytes. LoadProjectBytes then checks the
 * whole structure and decodes every named picture under a memory budget before it clears the open
 * project and fills the screens. Picture problems are gathered in one TPictureReport and come back
 * as warnings and missing-file lines rather than a refused load. Saving builds the same layout
 * through ProjectBytes, ScreenBytes and ElementRecordBytes.
 */
#include "project/lcdfile.h"

#include "base/atomicfile.h"
#include "base/bytes.h"
#include "base/codepage.h"
#include "base/picturecache.h"
#include "base/regularfile.h"
#include "base/terror.h"
#include "project/jsonproject.h"
#include "project/lcdlayout.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <iterator>

namespace {

using namespace lcdlayout;

// One text field of an element record: where its short text starts, the largest length the field
// allows, and a translatable noun for the damage message.
struct TextField
{
    qsizetype offset, capacity;
    const char* what;
};
// OverlongRecordField walks this table. Its capacities are the ones ElementRecordBytes and
// AddElementFromRecord pass to ShortText for the same offsets (10, 254, 250, 250, 250, 250, 30).
constexpr TextField RecordTexts[] = {
    {eFormat, 10, QT_TRANSLATE_NOOP("lcdfile", "format")},
    {eText, 254, QT_TRANSLATE_NOOP("lcdfile", "text")},
    {eRedFile, 250, QT_TRANSLATE_NOOP("lcdfile", "red picture file")},
    {eYellowFile, 250, QT_TRANSLATE_NOOP("lcdfile", "yellow picture file")},
    {eGreenFile, 250, QT_TRANSLATE_NOOP("lcdfile", "green picture file")},
    {eBkgFile, 250, QT_TRANSLATE_NOOP("lcdfile", "background picture file")},
    {eFontName, 30, QT_TRANSLATE_NOOP("lcdfile", "font name")},
};

// The largest file the format can describe: 255 work screens of 255 elements and the power-fail screen.
constexpr qsizetype MaxProjectSize =
    ProjectHeaderSize + 256 * ScreenHeaderSize + 256 * MaxElementsPerScreen * ElementRecordSize;
// The text form of the largest: an element's texts are 1294 of its 1370 bytes, and a text character
// takes at most six bytes ("\u0000"); its keys, numbers and indentation take well under 1370 more.
constexpr qsizetype MaxProjectJsonSize = 7 * MaxProjectSize;

// Every structural fault ends in this one sentence. ProjectFormOf passes an empty name because it
// only needs to know whether the check throws.
QString Damaged(const QString& name, const QString& what)
{
    return QCoreApplication::translate("lcdfile", "The project file \"%1\" is damaged: %2.").arg(name, what);
}

// An index equal to workScreens names the power-fail block, which the loops reach because they run
// while i <= screens. With 3 work screens, indices 0 to 2 are work screens and 3 is the power-fail
// screen.
QString ScreenName(int index, int workScreens)
{
    return index < workScreens ? QCoreApplication::translate("lcdfile", "work screen %1").arg(index)
                               : QCoreApplication::translate("lcdfile", "the power-fail screen");
}

// Checks one screen block starting at `pos`; returns the offset after it.
qsizetype CheckScreenBlock(QByteArrayView bytes, qsizetype pos, const QString& name, const QString& which)
{
    // The header must be whole before its count byte can be read.
    if (bytes.size() - pos < ScreenHeaderSize)
        throw TError(Damaged(
            name, QCoreApplication::translate("lcdfile", "it ends inside the header of %1").arg(which)));
    const int count = TRecordReader(bytes.sliced(pos, ScreenHeaderSize)).U8(sCount);
    pos += ScreenHeaderSize;
    // Integer division counts only whole records. For example, bytes worth 2.5 records count as 2,
    // so a truncated last record is reported as a missing element.
    const qsizetype present = (bytes.size() - pos) / ElementRecordSize;
    if (present < count)
        throw TError(Damaged(name, QCoreApplication::translate(
                                       "lcdfile", "%1 announces %2 elements but the file holds only %3")
                                       .arg(which)
                                       .arg(count)
                                       .arg(present)));
    // Each announced record is checked for a text whose stored length exceeds its field, so that
    // fault is refused here rather than when the record is read. Advancing pos makes the return
    // value the start of the next block.
    for (int i = 0; i < count; ++i, pos += ElementRecordSize) {
        if (const char* what = OverlongRecordField(bytes.sliced(pos, ElementRecordSize)))
            throw TError(Damaged(name, QCoreApplication::translate(
                                           "lcdfile", "the %1 of element %2 on %3 is longer than its field")
                                           .arg(QCoreApplication::translate("lcdfile", what))
                                           .arg(i)
                                           .arg(which)));
    }
    // Bytes after the last record are not judged here; the caller decides whether another block or
    // the end of the file must follow.
    return pos;
}

// What a load found wrong with the picture files a project names: one note per file, with
// everything that uses it.
class TPictureReport
{
  public:
    // True once a file has any note, with or without a problem. This is how DecodeProjectPictures
    // decodes each distinct file only once.
    bool Has(const QString& file) const { return notes_.contains(file); }
    // Another user of a file already looked at.
    void Use(const QString& file, const QString& user)
    {
        // Only adds to a file already noted, and lists a user once; for a file never seen it does
        // nothing.
        const auto n = notes_.find(file);
        if (n != notes_.end() && !n->Users.contains(user))
            n->Users << user;
    }
    // A problem with a file; a file already looked at keeps its first note.
    void Note(const QString& file, const QString& user, const QString& reason, bool missing)
    {
        // order_ keeps the order in which files were first met, so Lines reports them in the order
        // the project names them, which a QHash alone would not keep.
        if (!notes_.contains(file)) {
            order_ << file;
            notes_.insert(file, {reason, {}, true, missing});
        }
        Use(file, user);
    }
    // A file without a problem, so that its other users need not look at it again.
    void Fine(const QString& file)
    {
        // Adds a note without a problem, so later users of this file are only recorded, not
        // checked again.
        if (!notes_.contains(file)) {
            order_ << file;
            notes_.insert(file, {{}, {}, false, false});
        }
    }
    // Gives only files with a problem, split by the missing flag. LoadProjectBytes asks for false
    // to get warnings and true to get missing files.
    QStringList Lines(bool missing) const
    {
        QStringList lines;
        for (const QString& file : order_) {
            // Every name in order_ has a note, because both are filled together in Note and Fine.
            const TNote& n = notes_[file];
            if (!n.Problem || n.Missing != missing)
                continue;
            const QString users = n.Users.join(QStringLiteral(", "));
            lines << (missing ? QCoreApplication::translate("lcdfile", "\"%1\": no such file (used by %2)")
                                    .arg(QDir::toNativeSeparators(file), users)
                              : QCoreApplication::translate("lcdfile", "\"%1\": %2 (used by %3)")
                                    .arg(QDir::toNativeSeparators(file), n.Reason, users));
        }
        return lines;
    }

  private:
    // Reason is empty for a missing file, whose line names no reason; Problem separates the notes
    // Fine leaves from real problems.
    struct TNote
    {
        QString Reason;
        QStringList Users;
        bool Problem;
        bool Missing;
    };
    QStringList order_;
    QHash<QString, TNote> notes_;
};

// Loads a picture during the filling of a screen; a failure is reported and gives no picture.
QImage LoadOrNote(const QString& file, const QString& user, TPictureReport& report)
{
    // A failure becomes a note and a null picture. If the file was already noted, it keeps its
    // first reason and only gains this user.
    try {
        const QImage picture = LoadSharedPicture(file);
        report.Use(file, user);
        return picture;
    } catch (const TError& e) {
        report.Note(file, user, e.Message(), false);
        return {};
    }
}

// A picture named relative to the project is looked for beside the project file first, so that a
// project and its pictures can move together; the name itself is kept as the file says it.
QString Resolve(const QString& base, const QString& name)
{
    // Empty names, absolute names and a missing base are returned unchanged. With base "/p", the
    // name "pics/a.png" becomes "/p/pics/a.png" if that file exists; otherwise "pics/a.png" is
    // returned as it stands.
    if (name.isEmpty() || base.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    const QString beside = QDir(base).filePath(name);
    return QFileInfo::exists(beside) ? beside : name;
}

// Pairs a bar element's picture-file offset with its segment and a noun for reports.
// ApplyScreenBlock indexes its files[] and pictures[] arrays alongside BarPictures, so the red,
// yellow, green, background order must hold in all three.
struct TBarPicture
{
    qsizetype Offset;
    BarSegment Segment;
    const char* What;
};
constexpr TBarPicture BarPictures[] = {
    {eRedFile, BarSegment::Red, QT_TRANSLATE_NOOP("lcdfile", "red")},
    {eYellowFile, BarSegment::Yellow, QT_TRANSLATE_NOOP("lcdfile", "yellow")},
    {eGreenFile, BarSegment::Green, QT_TRANSLATE_NOOP("lcdfile", "green")},
    {eBkgFile, BarSegment::Bkg, QT_TRANSLATE_NOOP("lcdfile", "background")},
};

// These texts name a picture's user in report lines. The decode pass and the fill pass build the
// same text for the same user, so Use does not list a user twice.
QString BackgroundUser(const QString& which)
{
    return QCoreApplication::translate("lcdfile", "the background of %1").arg(which);
}
QString ImageUser(int index, const QString& which)
{
    return QCoreApplication::translate("lcdfile", "image element %1 on %2").arg(index).arg(which);
}
QString BarUser(int index, const QString& which, const char* segment)
{
    return QCoreApplication::translate("lcdfile", "the %1 picture of bar element %2 on %3")
        .arg(QCoreApplication::translate("lcdfile", segment))
        .arg(index)
        .arg(which);
}

// An empty name means the built-in segment picture and is not a problem. A failed load gives a
// null image; a loaded one is cut to its top row.
QImage BarPicture(const QString& base, const QString& file, BarSegment segment, const QString& user,
                  TPictureReport& report)
{
    if (file.isEmpty())
        return DefaultBarPicture(segment);
    const QImage picture = LoadOrNote(Resolve(base, file), user, report);
    // A bar segment is one row: the panel stretches it over the segment.
    return picture.isNull() ? QImage() : picture.copy(0, 0, picture.width(), 1);
}

// Every picture a checked screen block names, with what uses it.
void ScreenPictures(QByteArrayView block, const QString& which, QList<std::pair<QString, QString>>& out)
{
    // Reads the block without checking it again, so CheckProjectBytes must have passed. The
    // background comes first, then elements in record order, which fixes the order of the report
    // lines.
    const TRecordReader h(block.first(ScreenHeaderSize));
    const QString background = FromCodePage(h.ShortText(sBackFile, 255));
    if (!background.isEmpty())
        out.append({background, BackgroundUser(which)});
    const int count = h.U8(sCount);
    for (int i = 0; i < count; ++i) {
        const TRecordReader r(block.sliced(ScreenHeaderSize + i * ElementRecordSize, ElementRecordSize));
        // An image element keeps its picture's name in its text field; only image and bar kinds
        // name pictures here.
        if (r.U8(eKind) == ekImage) {
            const QString name = FromCodePage(r.ShortText(eText, 254));
            if (!name.isEmpty())
                out.append({name, ImageUser(i, which)});
        }
        if (r.U8(eKind) == ekBar) {
            for (const TBarPicture& b : BarPictures) {
                const QString name = FromCodePage(r.ShortText(b.Offset, 250));
                if (!name.isEmpty())
                    out.append({name, BarUser(i, which, b.What)});
            }
        }
    }
}

// Decodes every picture a project names before anything is replaced, each different file once, so
// that a project whose pictures would take more memory than its budget is refused while the open
// project is still whole. The pictures stay in `budget` (and so in the shared cache) for the filling
// of the screens. Missing and undecodable files are noted; only memory refuses the load.
void DecodeProjectPictures(const QList<std::pair<QString, QString>>& pictures, const QString& base,
                           TPictureBudget& budget, TPictureReport& report)
{
    // Each name is resolved exactly as ApplyScreenBlock will resolve it, so both passes use the
    // same report keys and the cached picture is found again.
    for (const auto& [name, user] : pictures) {
        const QString file = Resolve(base, name);
        // A file already seen, whether fine or not, only gains this user.
        if (report.Has(file)) {
            report.Use(file, user);
            continue;
        }
        const QFileInfo info(file);
        // A missing file or a directory is noted as missing without a reason, and no load is
        // tried.
        if (!info.exists() || info.isDir()) {
            report.Note(file, user, {}, true);
            continue;
        }
        QStringList warnings;
        try {
            // A file that is there and gives no picture (a name of no format read here) is a
            // problem like any other: the screen would show nothing in its place.
            if (budget.Load(file, &warnings).isNull())
                warnings << QCoreApplication::translate("lcdfile", "not a BMP, JPEG or PNG picture (.bmp, .jpg, .jpeg, .png)");
        } catch (const TPictureTooLarge& e) {
            // Too little memory is the one failure that ends the load. It happens before
            // steps.Clear runs in LoadProjectBytes, so the open project stays as it was.
            throw TError(QCoreApplication::translate("lcdfile", "\"%1\" (%2): %3")
                             .arg(QDir::toNativeSeparators(file), user, e.Message()));
        } catch (const TError& e) {
            report.Note(file, user, e.Message(), false);
            continue;
        }
        // A picture that loaded but produced warnings still gets a problem note carrying those
        // warnings.
        if (warnings.isEmpty())
            report.Fine(file);
        else
            report.Note(file, user, warnings.join(QStringLiteral(" ")), false);
    }
}

// Fills `screen` from a checked screen block; `which` names the screen in reports.
void ApplyScreenBlock(TLCD& screen, QByteArrayView block, TPictureReport& report, const QString& which,
                      const QString& base = {})
{
    // The screen is reset completely, its Repaired list included, so the block replaces
    // everything. Zoom 1 matches the stored geometry, which ScreenBytes divides by the zoom.
    const TRecordReader h(block.first(ScreenHeaderSize));
    screen.SetZoom(1);
    screen.Clear();
    screen.Repaired.clear();

    const QString backgroundFile = FromCodePage(h.ShortText(sBackFile, 255));
    // Set before the load and again after SetBackground, so the screen keeps the name as the file
    // states it, not the resolved path, whatever SetBackground stores.
    screen.BackgroundFile = backgroundFile;
    screen.BackgroundColor = h.U32(sBackColor);
    if (!backgroundFile.isEmpty()) {
        const QString file = Resolve(base, backgroundFile);
        try {
            screen.SetBackground(file);
            screen.BackgroundFile = backgroundFile;
        } catch (const TError& e) {
            report.Note(file, BackgroundUser(which), e.Message(), false);
            // A background that fails to load leaves the screen without a picture; the failure
            // becomes a warning, not a refused load.
            screen.Background = QImage();
        }
    }
    screen.SetLandscape(h.U8(sLandscape) != 0);

    const int count = h.U8(sCount);
    for (int i = 0; i < count; ++i) {
        TElement* e = AddElementFromRecord(
            screen, block.sliced(ScreenHeaderSize + i * ElementRecordSize, ElementRecordSize));
        if (e->Kind == ekImage) {
            const QString resolved = Resolve(base, FromCodePage(e->Text));
            // A copy, because LoadPicture may change the name it is given; comparing it with
            // resolved afterwards shows whether it did. When the name is unchanged, Text keeps the
            // file's own unresolved name.
            QString file = resolved;
            try {
                e->LoadPicture(file);
            } catch (const TError& err) {
                report.Note(file, ImageUser(i, which), err.Message(), false);
                e->Picture = QImage();
            }
            // A replacement chosen for a missing file becomes the element's own.
            if (file != resolved)
                e->Text = ToCodePage(file);
        }
        if (e->Kind == ekBar) {
            // Walked by the same index as BarPictures, so the four entries must stay in red,
            // yellow, green, background order.
            const QString* files[] = {&e->RedPicFile, &e->YellowPicFile, &e->GreenPicFile, &e->BkgPicFile};
            QImage* pictures[] = {&e->RedPic, &e->YellowPic, &e->GreenPic, &e->BkgPic};
            for (size_t b = 0; b < std::size(BarPictures); ++b)
                *pictures[b] = BarPicture(base, *files[b], BarPictures[b].Segment,
                                          BarUser(i, which, BarPictures[b].What), report);
        }
        e->UpdateSize();

        // An element whose corner lies off the panel is moved to 0,0 and listed in Repaired. For
        // example, Left 300 on a 240-wide panel is moved.
        if (e->Left >= screen.PanelWidth || e->Top >= screen.PanelHeight) {
            e->Left = e->Top = e->PanelX = e->PanelY = 0;
            screen.Repaired.append(e);
        }
    }
}

QByteArray ScreenBytes(const TLCD& screen)
{
    // The count is stored in one byte, so the limit is checked before the cast below could cut it.
    if (screen.Count() > MaxElementsPerScreen)
        throw TError(QCoreApplication::translate(
                         "lcdfile", "A screen holds %1 elements; a project file can keep at most %2.")
                         .arg(screen.Count())
                         .arg(MaxElementsPerScreen));
    // A zoom below 1 counts as 1. The header stores the panel size times the zoom, while
    // ElementRecordBytes divides each element's geometry by it.
    const int z = qMax(1, int(screen.Zoom));
    TRecordWriter h(ScreenHeaderSize);
    h.U8(sLandscape, screen.Landscape ? 1 : 0);
    h.I32(sWidth, screen.PanelWidth * z);
    h.I32(sHeight, screen.PanelHeight * z);
    h.U8(sCount, quint8(screen.Count()));
    h.U32(sBackColor, screen.BackgroundColor);
    h.ShortText(sBackFile, ToCodePage(screen.BackgroundFile), 255);
    // The header comes first, then one record per element in element order, which is the layout
    // CheckScreenBlock expects.
    QByteArray out = h.Bytes();

    for (const auto& owned : screen.Elements())
        out += ElementRecordBytes(*owned, z);
    return out;
}

void WriteAll(QIODevice& stream, const QByteArray& bytes)
{
    // A short write counts as a failure and is reported with the device's error text.
    if (stream.write(bytes) != bytes.size())
        throw TError(
            QCoreApplication::translate("lcdfile", "Cannot write the project: %1").arg(stream.errorString()));
}

} // namespace

// Writes the same block bytes a project file holds for one screen.
void SaveToStream(const TLCD& screen, QIODevice& stream)
{
    WriteAll(stream, ScreenBytes(screen));
}

void LoadFromStream(TLCD& screen, QIODevice& stream, QStringList* warnings)
{
    const QString name = QCoreApplication::translate("lcdfile", "screen block");
    // Reads the header, then as many records as its count byte announces. If the header is short,
    // the second read is skipped and CheckScreenBlock reports the truncation.
    QByteArray block = stream.read(ScreenHeaderSize);
    if (block.size() == ScreenHeaderSize) {
        const qsizetype records = qsizetype(quint8(block[sCount])) * ElementRecordSize;
        block += stream.read(records);
    }
    if (CheckScreenBlock(block, 0, name, name) != block.size())
        throw TError(
            Damaged(name, QCoreApplication::translate("lcdfile", "unexpected bytes after the block")));
    // No base folder is passed, so picture names are used as stored. Only warnings go back to the
    // caller; the missing-file lines from Lines(true) are not reported here.
    TPictureReport report;
    ApplyScreenBlock(screen, block, report, name);
    if (warnings)
        *warnings += report.Lines(false);
}

QByteArray ProjectBytes(const TLCDList& list, const TLCD& powerFail, const SplashSettings& splash)
{
    // A project with no work screen is refused, as CheckProjectBytes would refuse the file. The
    // screen count is also held in one byte, so more than MaxScreens cannot be stored.
    if (list.Count() == 0)
        throw TError(QCoreApplication::translate("lcdfile", "A project needs at least one work screen."));
    if (list.Count() > MaxScreens)
        throw TError(QCoreApplication::translate(
                         "lcdfile", "The project has %1 work screens; a project file can keep at most %2.")
                         .arg(list.Count())
                         .arg(MaxScreens));
    TRecordWriter h(ProjectHeaderSize);
    h.U8(hScreens, quint8(list.Count()));
    h.U8(hGifLoaded, splash.GifLoaded ? 1 : 0);
    h.I32(hGifLeft, splash.GifLeft);
    h.I32(hGifTop, splash.GifTop);
    h.ShortText(hGifFile, ToCodePage(splash.GifFile), 255);
    h.U8(hClockShown, splash.ClockShown ? 1 : 0);
    h.U8(hClockTransparent, splash.ClockTransparent ? 1 : 0);
    h.I32(hHoursLeft, splash.HoursLeft);
    h.I32(hMinutesLeft, splash.MinutesLeft);
    h.I32(hHoursTop, splash.HoursTop);
    h.I32(hMinutesTop, splash.MinutesTop);
    h.I32(hDigitWidth, splash.DigitWidth);
    h.I32(hDigitHeight, splash.DigitHeight);
    h.U32(hDigitColor, splash.ClockDigitColor);
    h.U32(hBackColor, splash.ClockBackColor);
    h.U8(hDither, quint8(splash.Dither));
    QByteArray out = h.Bytes();
    // Work screens go in list order and the power-fail screen last. The loader treats the block
    // whose index equals the screen count as the power-fail screen.
    for (int i = 0; i < list.Count(); ++i)
        out += ScreenBytes(*list.Items(i));
    out += ScreenBytes(powerFail);
    return out;
}

void SaveProject(const QString& fileName, TLCDList& list, TLCD& powerFail, const SplashSettings& splash)
{
    // The bytes are built before any file is touched, so a project too big for the format throws
    // and leaves the old file as it was. The modified flags are cleared only after the atomic
    // write succeeds.
    const QByteArray bytes = ProjectBytes(list, powerFail, splash);
    QString why;
    if (!WriteFileAtomic(fileName, bytes, &why))
        throw TError(QCoreApplication::translate("lcdfile", "Cannot save the project to \"%1\": %2")
                         .arg(QFileInfo(fileName).absoluteFilePath(), why));
    list.SetModified(false);
    powerFail.SetModified(false);
}

TProjectForm ProjectFormOf(const QByteArray& bytes)
{
    // Bytes that do not look like text are taken as binary without a check; the binary loader then
    // reports any damage.
    if (!LooksLikeProjectJson(bytes))
        return TProjectForm::Binary;
    // A binary file can only look like text when it is damaged or holds 123 screens; a whole one wins.
    try {
        // A whole binary file passes and stays binary. Only a look-alike that fails the binary
        // check goes to the text reader.
        CheckProjectBytes(bytes, {});
        return TProjectForm::Binary;
    } catch (const TError&) {
        return TProjectForm::Json;
    }
}

// Checks structure only (sizes, counts and text lengths), not the values of the fields.
void CheckProjectBytes(const QByteArray& bytes, const QString& name)
{
    if (bytes.size() < ProjectHeaderSize)
        throw TError(
            Damaged(name, QCoreApplication::translate("lcdfile", "it ends inside the project header")));
    const int screens = quint8(bytes[hScreens]);
    if (screens == 0)
        throw TError(Damaged(name, QCoreApplication::translate("lcdfile", "it holds no work screen")));
    qsizetype pos = ProjectHeaderSize;
    // Runs screens + 1 times: with 2 work screens it checks blocks 0, 1 and 2, and block 2 is the
    // power-fail screen.
    for (int i = 0; i <= screens; ++i)
        pos = CheckScreenBlock(bytes, pos, name, ScreenName(i, screens));
    // Trailing bytes are refused, so a valid file is exactly the header plus its blocks.
    if (pos != bytes.size())
        throw TError(Damaged(
            name, QCoreApplication::translate("lcdfile", "%1 unexpected bytes follow the power-fail screen")
                      .arg(bytes.size() - pos)));
}

TLoadResult LoadProjectBytes(const QByteArray& bytes, const QString& name, TLCDList& list, TLCD& powerFail,
                             const TLoadSteps& steps, const QString& pictureFolder)
{
    // Everything below relies on this check: blockSize and every sliced read assume whole blocks.
    CheckProjectBytes(bytes, name);

    TLoadResult result;
    const TRecordReader h(QByteArrayView(bytes).first(ProjectHeaderSize));
    SplashSettings& s = result.Splash;
    s.GifLoaded = h.U8(hGifLoaded) != 0;
    s.GifLeft = h.I32(hGifLeft);
    s.GifTop = h.I32(hGifTop);
    s.GifFile = FromCodePage(h.ShortText(hGifFile, 255));
    s.ClockShown = h.U8(hClockShown) != 0;
    s.ClockTransparent = h.U8(hClockTransparent) != 0;
    s.HoursLeft = h.I32(hHoursLeft);
    s.MinutesLeft = h.I32(hMinutesLeft);
    s.HoursTop = h.I32(hHoursTop);
    s.MinutesTop = h.I32(hMinutesTop);
    s.DigitWidth = h.I32(hDigitWidth);
    s.DigitHeight = h.I32(hDigitHeight);
    s.ClockDigitColor = h.U32(hDigitColor);
    s.ClockBackColor = h.U32(hBackColor);
    s.Dither = DitherFromByte(h.U8(hDither));

    const int screens = quint8(bytes[hScreens]);
    // The size of the block at pos comes from its count byte. A count of 3 gives ScreenHeaderSize
    // + 3 * ElementRecordSize.
    auto blockSize = [&bytes](qsizetype pos) {
        return ScreenHeaderSize + qsizetype(quint8(bytes[pos + sCount])) * ElementRecordSize;
    };
    QList<std::pair<QString, QString>> pictures;
    // The first pass only gathers picture names; no screen is touched yet.
    for (qsizetype i = 0, pos = ProjectHeaderSize; i <= screens; pos += blockSize(pos), ++i)
        ScreenPictures(QByteArrayView(bytes).sliced(pos, blockSize(pos)), ScreenName(int(i), screens),
                       pictures);
    TPictureBudget budget;
    TPictureReport report;
    // This may throw when memory runs short; nothing has been replaced at that point.
    DecodeProjectPictures(pictures, pictureFolder, budget, report);
    // The splash animation is only checked for existence, not decoded. GifPath is set only for a
    // file that is present.
    if (s.GifLoaded && !s.GifFile.isEmpty()) {
        const QString gif = Resolve(pictureFolder, s.GifFile);
        const QFileInfo info(gif);
        if (info.exists() && !info.isDir())
            result.GifPath = gif;
        else
            report.Note(gif, QCoreApplication::translate("lcdfile", "the splash animation"), {}, true);
    }

    // Clearing starts only here, after all checks and the decoding have passed.
    if (steps.Clear) {
        steps.Clear();
    } else {
        while (list.Count() > 0)
            list.DeleteScreen(list.Items(list.Count() - 1));
    }

    // Every question about a missing picture counts as relinking, whatever the answer.
    auto handler = list.OnFileNotFound;
    // The wrapper sets relinked whenever the list asks about a missing file; without a handler
    // nothing can be relinked.
    bool relinked = false;
    if (handler) {
        list.OnFileNotFound = [&](TElement* e, QString& file) {
            relinked = true;
            handler(e, file);
        };
    }
    // The destructor puts the original handler back, also when filling a screen throws.
    struct Restore
    {
        TLCDList& list;
        decltype(handler)& original;
        ~Restore() { list.OnFileNotFound = original; }
    } restore{list, handler};

    qsizetype pos = ProjectHeaderSize;
    for (int i = 0; i <= screens; ++i) {
        const qsizetype size = blockSize(pos);
        // Work screens are created new; the power-fail screen is filled in place.
        TLCD* screen =
            i < screens ? (steps.NewScreen ? steps.NewScreen() : list.AddScreen(240, 320)) : &powerFail;
        ApplyScreenBlock(*screen, QByteArrayView(bytes).sliced(pos, size), report, ScreenName(i, screens),
                         pictureFolder);
        pos += size;
    }
    result.Warnings = report.Lines(false);
    result.Missing = report.Lines(true);
    result.Relinked = relinked;
    // A relinked project is marked modified so that the new names get saved; otherwise both flags
    // are cleared.
    list.SetModified(relinked);
    powerFail.SetModified(relinked);
    return result;
}

TLoadResult LoadProject(const QString& fileName, TLCDList& list, TLCD& powerFail, const TLoadSteps& steps)
{
    const QString shown = QFileInfo(fileName).absoluteFilePath();
    const QString tooLarge =
        Damaged(shown, QCoreApplication::translate("lcdfile", "it is larger than any project can be"));
    // The form is not known yet, so the read is limited by the text form's larger maximum. A
    // binary file is held to MaxProjectSize afterwards.
    QByteArray bytes = ReadRegularFile(fileName, MaxProjectJsonSize, tooLarge);
    const TProjectForm form = ProjectFormOf(bytes);
    if (form == TProjectForm::Json)
        bytes = ProjectBytesFromJson(bytes, shown);
    else if (bytes.size() > MaxProjectSize)
        throw TError(tooLarge);
    // Pictures named relative to the project are looked for in the project file's folder.
    TLoadResult result =
        LoadProjectBytes(bytes, shown, list, powerFail, steps, QFileInfo(fileName).absolutePath());
    result.Form = form;
    return result;
}

// Returns the noun of the first overlong field in table order, or nullptr when all fit.
const char* OverlongRecordField(QByteArrayView record)
{
    const TRecordReader r(record);
    for (const TextField& f : RecordTexts)
        if (r.ShortTextLength(f.offset) > f.capacity)
            return f.what;
    return nullptr;
}

QByteArray ElementRecordBytes(const TElement& e, int zoom)
{
    // Geometry is divided by the zoom with integer division, then cut to 16 bits. For example,
    // Left 101 at zoom 2 is stored as 50.
    const int z = qMax(1, zoom);
    TRecordWriter r(ElementRecordSize);
    r.U8(eKind, e.Kind);
    r.U8(eOrderNo, quint8(e.OrderNo));
    r.I16(eReserved, e.Reserved);
    r.U16(eX, quint16(e.Left / z));
    r.U16(eY, quint16(e.Top / z));
    r.U16(eW, quint16(e.Width / z));
    r.U16(eH, quint16(e.Height / z));
    r.U16(eMaxVal, e.MaxVal);
    r.U8(eScaleW, e.ScaleW);
    r.U8(eScaleH, e.ScaleH);
    r.U8(eRedPct, e.RedPct);
    r.U8(eYellowPct, e.YellowPct);
    r.F32(eValue, e.Value);
    // The two colour slots are shared by kind. An LED stores on and off, a shape stores its pen
    // and BackColor, and the other kinds store TextColor and BackColor.
    r.U32(eColor1, e.Kind == ekLED ? e.OnColor : e.Kind == ekShape ? e.PenColor : e.TextColor);
    r.U32(eColor2, e.Kind == ekLED ? e.OffColor : e.BackColor);
    r.U8(eShapeType, e.ShapeType);
    r.U8(eShowAsAxis, e.ShowAsAxis);
    r.U32(eAxisColor, e.AxisColor);
    r.U8(eAxisNum, e.AxisNum);
    // Format and Text are held in the element already in the code page, so they are written
    // without conversion.
    r.ShortText(eFormat, e.Format, 10);
    r.ShortText(eText, e.Text, 254);
    r.U8(eLedMode, e.LedMode);
    r.ShortText(eRedFile, ToCodePage(e.RedPicFile), 250);
    r.ShortText(eYellowFile, ToCodePage(e.YellowPicFile), 250);
    r.ShortText(eGreenFile, ToCodePage(e.GreenPicFile), 250);
    r.ShortText(eBkgFile, ToCodePage(e.BkgPicFile), 250);
    r.U16(eBlinkInterval, e.BlinkInterval);
    r.ShortText(eFontName, ToCodePage(e.FontName), 30);
    r.I32(eFontSize, e.FontSize);
    r.U32(eTextColor, e.TextColor);
    r.U8(eBold, e.FontBold ? 1 : 0);
    r.U8(eItalic, e.FontItalic ? 1 : 0);
    return r.Bytes();
}

// Nothing in the record is checked here; the caller must have checked its texts with
// OverlongRecordField.
TElement* AddElementFromRecord(TLCD& screen, QByteArrayView record)
{
    const TRecordReader r(record);
    const int x = r.U16(eX), y = r.U16(eY), w = r.U16(eW), hgt = r.U16(eH);
    TElement* e = screen.AddElement(r.U8(eKind), x, y);

    e->Reserved = r.I16(eReserved);
    e->SetOrderNo(r.U8(eOrderNo));
    e->ScaleW = r.U8(eScaleW);
    e->ScaleH = r.U8(eScaleH);
    e->YellowPct = r.U8(eYellowPct);
    e->RedPct = r.U8(eRedPct);
    e->Value = r.F32(eValue);
    e->MaxVal = r.U16(eMaxVal);
    e->Format = r.ShortText(eFormat, 10);
    e->SetText(r.ShortText(eText, 254));

    // The kind alone decides what the two colour slots mean, so both are copied into every field
    // that may use them. TextColor is then overwritten from its own field below, and a shape's pen
    // is set from the first slot at the end.
    const TColor first = r.U32(eColor1), second = r.U32(eColor2);
    e->TextColor = first;
    e->BackColor = second;
    e->OnColor = first;
    e->OffColor = second;
    e->BlinkInterval = r.U16(eBlinkInterval);
    e->PenColor = second;

    e->RedPicFile = FromCodePage(r.ShortText(eRedFile, 250));
    e->YellowPicFile = FromCodePage(r.ShortText(eYellowFile, 250));
    e->GreenPicFile = FromCodePage(r.ShortText(eGreenFile, 250));
    e->BkgPicFile = FromCodePage(r.ShortText(eBkgFile, 250));
    e->PanelX = x;
    e->PanelY = y;
    e->ShapeType = r.U8(eShapeType);
    e->ShowAsAxis = r.U8(eShowAsAxis);
    e->AxisColor = r.U32(eAxisColor);
    e->AxisNum = r.U8(eAxisNum);
    e->LedMode = r.U8(eLedMode);

    e->FontName = FromCodePage(r.ShortText(eFontName, 30));
    e->FontSize = r.I32(eFontSize);
    e->TextColor = r.U32(eTextColor);
    e->FontBold = r.U8(eBold) != 0;
    e->FontItalic = r.U8(eItalic) != 0;

    // The stored sizes become both the element's size and its panel size, at the zoom of 1 set by
    // ApplyScreenBlock.
    e->Width = w;
    e->Height = hgt;
    e->PanelW = w;
    e->PanelH = hgt;
    // A shape's pen is its first colour; the other kinds keep theirs in the second.
    if (e->Kind == ekShape)
        e->PenColor = first;
    return e;
}
