/*
 * Rebuilds a designer project from the files on a panel's SD card and shows what Generate would
 * write differently from them. TBuilder::Run reads the set, then fills a screen list, the
 * power-fail screen, the splash settings, the digit glyph files and the animation GIF, and
 * collects every file of the import in out_.Files by a path relative to the project folder. It
 * keeps a note for each card file whose content will not come back as it was, keyed by lower-case
 * name in reasons_. Animation and Check write the project so far into folders under staging and
 * open it again, so that they see what the designer itself would load. Check then compares each
 * file of a planned Generate with the card byte for byte. The free functions check the folders,
 * write the result, build generate arguments and decode 16-bit card pictures.
 */
#include "cardimport/setimport.h"

#include "base/atomicfile.h"
#include "base/bytes.h"
#include "base/terror.h"
#include "base/picturefile.h"
#include "base/picturepixels.h"
#include "base/urgb.h"
#include "cardimport/gifencode.h"
#include "document/tproject.h"
#include "model/cformat.h"
#include "model/elementkind.h"
#include "output/digits.h"
#include "output/generate.h"
#include "output/outputfiles.h"
#include "output/screenfiles.h"
#include "output/splash.h"
#include "panel/panelrender.h"
#include "panel/panelset.h"
#include "project/jsonproject.h"
#include "project/lcdfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The project file keeps a format of 10 bytes; the element table has room for 15.
constexpr qsizetype ProjectFormatCapacity = 10;
// The project file keeps texts of 254 bytes.
constexpr int ProjectTextCapacity = 254;
// A background BMP larger than this is no picture Generate wrote for a panel screen.
constexpr qint64 MaxBackgroundBmpBytes = 4 * 1024 * 1024;

// "panel.lcd" gives "panel" and "a.b.c" gives "a.b"; a name whose only dot is its first character,
// such as ".lcd", is kept whole.
QString StemOf(const QString& projectFile)
{
    const QString name = QFileInfo(projectFile).fileName();
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

// Pictures are compared by the bytes Generate would write, so two pictures that differ only in
// bits RGB565 cuts off count as the same.
QByteArray Encoded16(const QImage& picture)
{
    return EncodedOutputFile(TOutputFile::Picture16File({}, picture));
}

QByteArray EncodedBmp(const QImage& picture)
{
    return EncodedOutputFile(TOutputFile::BitmapFile({}, picture));
}

// The value among a few candidates whose text in `format` has `cells` characters: the designer's
// default first, then 0 and the powers of ten of both signs, whose texts grow a character at a time.
std::optional<float> DroValueFor(const QByteArray& format, int cells)
{
    // Powers of ten go up to 10^38 because a float reaches no higher, and reciprocals go down as
    // far. The first candidate whose text has exactly `cells` characters wins, so the designer's
    // default comes before any power of ten.
    std::vector<float> candidates{400.5278f, 0.0f, 90.0f};
    for (int k = 0; k <= 38; ++k) {
        const float v = std::pow(10.0f, float(k));
        candidates.push_back(v);
        candidates.push_back(-v);
        candidates.push_back(1.0f / v);
        candidates.push_back(-1.0f / v);
    }
    for (float v : candidates)
        if (DroText(format, v).size() == cells)
            return v;
    return std::nullopt;
}

// The text of a status line or clock of `cells` cells: the designer's default when it has that many.
QByteArray CellText(quint8 kind, int cells)
{
    const QByteArray standard =
        kind == ekClock ? QByteArrayLiteral("01/01/2011 12:00:00") : QByteArrayLiteral("Status stirng, max 30 char    ");
    // When the default does not have exactly `cells` characters, the text comes from
    // PanelSampleText for that kind and length.
    return standard.size() == cells ? standard : PanelSampleText(kind, cells);
}

// QT_TRANSLATE_NOOP only marks the word for translation; Element translates it through
// TSetImportText::tr when it builds a message. Every kind not listed, clocks among them, gets
// "clock".
const char* KindWord(quint8 kind)
{
    switch (kind) {
    case ekDRO:
        return QT_TRANSLATE_NOOP("TSetImportText", "DRO");
    case ekLED:
        return QT_TRANSLATE_NOOP("TSetImportText", "LED");
    case ekBar:
        return QT_TRANSLATE_NOOP("TSetImportText", "bar");
    case ekShift:
        return QT_TRANSLATE_NOOP("TSetImportText", "shift mark");
    case ekStatus:
        return QT_TRANSLATE_NOOP("TSetImportText", "status line");
    default:
        return QT_TRANSLATE_NOOP("TSetImportText", "clock");
    }
}

// Builds the import in one pass; Run is its only entry point and may be called once, since it
// fills out_ and the screen lists without clearing them. source_ and options_ are references, so
// the caller's objects must outlive the builder.
class TBuilder
{
  public:
    TBuilder(const TSetSource& source, const TSetImportOptions& options, const QString& projectFile,
             const QString& staging)
        : source_(source), options_(options), staging_(staging)
    {
        // For "panel.lcd" the project file is "panel.lcd" and the pictures go to "panel-pictures";
        // the project form (JSON or not) is also decided from the name.
        out_.ProjectName = QFileInfo(projectFile).fileName();
        out_.PicturesFolder = StemOf(projectFile) + QStringLiteral("-pictures");
        form_ = ProjectFormForName(projectFile);
    }

    TSetImport Run();

  private:
    // A picture file of the import, relative to the project's folder.
    QString AddPicture(const QString& name, const QImage& picture)
    {
        // A second picture of the same name replaces the first in out_.Files.
        const QString rel = out_.PicturesFolder + '/' + name;
        out_.Files[rel] = EncodedBmp(picture);
        return rel;
    }
    // Keys are lower-case so that Check can find them for card entries whatever case the card
    // uses.
    void Note(const QString& file, const QString& problem) { reasons_[file.toLower()] << problem; }

    void Screens();
    void Screen(const TPanelScreen& from, TLCD& to, int index);
    void Element(const TPanelScreen& screen, int r, TLCD& to);
    void Dro(TElement& e, const TPanelRecord& rec, const QString& file, const QString& what);
    void PowerFail();
    void Clock();
    void DigitFiles();
    QByteArray ProjectBytesNow();
    void WriteStaged(const QString& folder);
    void Animation();
    void Check();

    const TSetSource& source_;
    const TSetImportOptions& options_;
    QString staging_;
    TProjectForm form_;
    TPanelSet set_;
    TSetImport out_;
    TLCDList list_;
    TLCD powerFail_;
    SplashSettings splash_;
    QHash<QString, QStringList> reasons_; // what is known of a file that will not come back, by file
};

void TBuilder::Dro(TElement& e, const TPanelRecord& rec, const QString& file, const QString& what)
{
    // A longer format is cut to 10 characters and noted, and the value is then fitted to the cut
    // format.
    if (rec.Format.size() > ProjectFormatCapacity)
        Note(file, TSetImportText::tr("%1: its format \"%2\" is longer than the %3 characters a project keeps")
                       .arg(what, QString::fromLatin1(rec.Format))
                       .arg(ProjectFormatCapacity));
    e.Format = rec.Format.left(ProjectFormatCapacity);
    // A DRO draws 8-pixel cells widened by ScaleW: with ScaleW 2 a cell is 16 pixels, and a width
    // of 96 gives 6 cells. With ScaleW 0 only a width of 0 is accepted, and the length of the
    // current text then stands for the cell count.
    const int cellWidth = 8 * rec.ScaleW;
    if (cellWidth == 0 ? rec.Width != 0 : rec.Width % cellWidth != 0) {
        Note(file, TSetImportText::tr("%1: %2 pixels wide is no whole number of %3-pixel cells").arg(what).arg(rec.Width).arg(cellWidth));
        // On a width that is no whole number of cells, the element keeps the value and text it
        // already has.
        return;
    }
    const int cells = cellWidth == 0 ? int(DroText(e.Format, e.Value).size()) : rec.Width / cellWidth;
    if (const auto value = DroValueFor(e.Format, cells))
        e.Value = *value;
    else
        Note(file, TSetImportText::tr("%1: no value has a text of %2 characters in the format \"%3\"")
                       .arg(what)
                       .arg(cells)
                       .arg(QString::fromLatin1(e.Format)));
    // The text is set from the value even when no candidate fitted, so the element shows what its
    // format makes of the value it has.
    e.SetText(DroText(e.Format, e.Value));
}

void TBuilder::Element(const TPanelScreen& screen, int r, TLCD& to)
{
    const TPanelRecord& rec = screen.Records[size_t(r)];
    const QString file = screen.Folder + QStringLiteral("/01.elm");
    // A record of a kind the panel does not draw gets no element at all, only a note against the
    // table file.
    if (!IsPanelRecordKind(rec.Kind)) {
        Note(file, TSetImportText::tr("record %1: kind %2 is no element the panel draws; it is left out").arg(r).arg(rec.Kind));
        return;
    }
    const QString what = TSetImportText::tr("record %1 (%2)").arg(r).arg(TSetImportText::tr(KindWord(rec.Kind)));
    TElement* e = to.AddElement(rec.Kind, rec.X, rec.Y);
    e->PanelX = e->Left = rec.X;
    e->PanelY = e->Top = rec.Y;
    // The place is kept even when off-screen; the note records that the designer will move it.
    if (rec.X < 0 || rec.Y < 0 || rec.X >= to.PanelWidth || rec.Y >= to.PanelHeight)
        Note(file, TSetImportText::tr("%1: its place %2, %3 is off the screen; the designer moves it to 0, 0")
                       .arg(what)
                       .arg(rec.X)
                       .arg(rec.Y));
    e->SetOrderNo(rec.Order);
    e->MaxVal = rec.MaxVal;
    e->ScaleW = rec.ScaleW;
    e->ScaleH = rec.ScaleH;
    e->RedPct = rec.RedPct;
    e->YellowPct = rec.YellowPct;
    // An LED keeps its record colours as on and off colours; every other kind keeps them as text
    // and background colours.
    if (rec.Kind == ekLED) {
        e->OnColor = ColorFrom16bit(rec.Fore);
        e->OffColor = ColorFrom16bit(rec.Back);
    } else {
        e->TextColor = ColorFrom16bit(rec.Fore);
        e->BackColor = ColorFrom16bit(rec.Back);
    }
    // The pen colour is copied after the branch, so an LED gets the background colour the element
    // already had.
    e->PenColor = e->BackColor;
    e->ShowAsAxis = rec.ShowAsAxis;
    // A value above 1 is stored as it is; the note only says that the project cannot keep it.
    if (rec.ShowAsAxis > 1)
        Note(file, TSetImportText::tr("%1: the axis switch is %2; a project keeps on (1) or off (0)").arg(what).arg(rec.ShowAsAxis));
    e->AxisColor = ColorFrom16bit(rec.AxisColor);
    e->AxisNum = rec.AxisNum;
    e->LedMode = rec.LedMode;
    e->BlinkInterval = rec.BlinkInterval;

    if (rec.Kind == ekDRO) {
        Dro(*e, rec, file, what);
    } else {
        if (rec.Format.size() > ProjectFormatCapacity)
            Note(file, TSetImportText::tr("%1: its format \"%2\" is longer than the %3 characters a project keeps")
                           .arg(what, QString::fromLatin1(rec.Format))
                           .arg(ProjectFormatCapacity));
        e->Format = rec.Format.left(ProjectFormatCapacity);
    }
    if (IsCellText(rec.Kind)) {
        // A cell text is 14 pixels high per ScaleH, so with ScaleH 2 the record should be 28
        // pixels high.
        if (rec.Height != 14 * rec.ScaleH)
            Note(file, TSetImportText::tr("%1: %2 pixels high is not the %3 its cells take").arg(what).arg(rec.Height).arg(14 * rec.ScaleH));
        if (rec.Kind != ekDRO) {
            const int cellWidth = 8 * rec.ScaleW;
            const int cells = cellWidth == 0 ? int(e->Text.size()) : rec.Width / cellWidth;
            if (cellWidth != 0 && rec.Width % cellWidth != 0)
                Note(file, TSetImportText::tr("%1: %2 pixels wide is no whole number of %3-pixel cells")
                               .arg(what)
                               .arg(rec.Width)
                               .arg(cellWidth));
            // A width of more than 254 cells is cut to 254 characters of text, and the cut is
            // noted.
            if (cells > ProjectTextCapacity)
                Note(file, TSetImportText::tr("%1: %2 cells, more than the %3 a project keeps").arg(what).arg(cells).arg(ProjectTextCapacity));
            e->SetText(CellText(rec.Kind, std::min(cells, ProjectTextCapacity)));
        }
        // Cell texts take their size from the text and scale through UpdateSize; other kinds take
        // the record's size as it stands.
        e->UpdateSize();
        e->PanelW = e->Width;
        e->PanelH = e->Height;
    } else {
        e->Width = e->PanelW = rec.Width;
        e->Height = e->PanelH = rec.Height;
    }

    if (rec.Kind != ekBar)
        return;
    const auto bars = screen.Bars.find(r);
    // Each row ties a segment letter of the card's file name to the designer's default picture and
    // to the element's picture and file members, reached through member pointers.
    const struct
    {
        char Segment;
        BarSegment Which;
        QImage TElementData::*Picture;
        QString TElementData::*File;
        const char* Name;
    } segments[] = {
        {'R', BarSegment::Red, &TElementData::RedPic, &TElementData::RedPicFile, "red"},
        {'Y', BarSegment::Yellow, &TElementData::YellowPic, &TElementData::YellowPicFile, "yellow"},
        {'G', BarSegment::Green, &TElementData::GreenPic, &TElementData::GreenPicFile, "green"},
        {'B', BarSegment::Bkg, &TElementData::BkgPic, &TElementData::BkgPicFile, "background"},
    };
    for (const auto& s : segments) {
        const QString name = screen.Folder + '/' + BarPictureName(r, s.Segment);
        const QImage* read = nullptr;
        // Without an entry in screen.Bars, every segment counts as unreadable.
        if (bars != screen.Bars.end()) {
            const TPanelBarPictures& p = bars->second;
            read = s.Segment == 'R' ? &p.Red : s.Segment == 'Y' ? &p.Yellow : s.Segment == 'G' ? &p.Green : &p.Bkg;
        }
        if (!read || read->isNull()) {
            // An empty or unreadable file: the bar keeps the built-in picture.
            Note(name, TSetImportText::tr("no picture could be read from it; the bar takes the built-in picture"));
            continue;
        }
        const QImage standard = DefaultBarPicture(s.Which);
        // A picture equal to the built-in one once it is 16-bit gets no file, so the project stays
        // as a new bar would leave it.
        if (Encoded16(*read) == Encoded16(standard))
            continue; // the built-in picture, as a new bar has it
        const QString rel =
            AddPicture(QStringLiteral("screen%1-bar%2-%3.bmp").arg(screen.Folder).arg(r, 2, 10, QChar('0')).arg(s.Name),
                       *read);
        e->*(s.File) = rel;
        e->*(s.Picture) = *read;
    }
}

void TBuilder::Screen(const TPanelScreen& from, TLCD& to, int index)
{
    to.SetLandscape(from.Landscape);
    to.BackgroundColor = ColorFrom16bit(from.BackColor);
    const QString bin = from.Folder + QStringLiteral("/01bkg.bin");
    const QString bmpName = from.Folder + QStringLiteral("/01bkg.bmp");

    // The 24-bit file holds the colours as the designer drew them; the 16-bit one what the panel shows.
    QImage picture;
    // A negative size means the BMP is missing; 0, or more than 4 MiB, is taken as no picture of a
    // screen.
    const qint64 bmpSize = source_.Size(bmpName);
    if (bmpSize > 0 && bmpSize <= MaxBackgroundBmpBytes) {
        // The bytes are copied to a staging file because LoadPictureFile reads from a path.
        const QString copy = QDir(staging_).filePath(QStringLiteral("bmp%1.bmp").arg(index));
        try {
            WriteFileAtomic(copy, source_.Read(bmpName, bmpSize));
            const QImage bmp = LoadPictureFile(copy);
            if (bmp.size() != QSize(to.PanelWidth, to.PanelHeight))
                Note(bmpName, TSetImportText::tr("a picture of %1 x %2, not the screen's %3 x %4; the background comes from 01bkg.bin")
                                  .arg(bmp.width())
                                  .arg(bmp.height())
                                  .arg(to.PanelWidth)
                                  .arg(to.PanelHeight));
            else if (!from.Background.isNull() && Encoded16(bmp) != Encoded16(from.Background))
                Note(bmpName, TSetImportText::tr("does not show what 01bkg.bin holds; the background comes from 01bkg.bin"));
            else
                picture = To24bit(bmp);
        } catch (const TError& e) {
            Note(bmpName, TSetImportText::tr("cannot be read (%1); the background comes from 01bkg.bin").arg(e.Message()));
        }
    } else if (bmpSize >= 0) {
        Note(bmpName, TSetImportText::tr("%1 bytes: no picture of a screen; the background comes from 01bkg.bin").arg(bmpSize));
    }
    // The 16-bit background stands in whenever no BMP was accepted; the note about the missing BMP
    // applies only when no file was there at all.
    if (picture.isNull() && !from.Background.isNull()) {
        picture = from.Background;
        if (bmpSize < 0)
            Note(bmpName, TSetImportText::tr("missing; it is written from 01bkg.bin, whose colours have 16 bits"));
    }
    if (picture.isNull()) {
        Note(bin, TSetImportText::tr("no background could be read; the screen shows its background colour"));
        return;
    }
    // A plain background of the screen's own colour needs no picture.
    QImage plain(picture.size(), QImage::Format_RGB888);
    plain.fill(QColor::fromRgb(Rgb565ToRgb(from.BackColor)));
    if (To24bit(picture) == plain)
        return;
    to.Background = picture;
    to.BackgroundFile = AddPicture(QStringLiteral("screen%1.bmp").arg(from.Folder), picture);
    (void)bin;
}

void TBuilder::Screens()
{
    for (int i = 0; i < int(set_.Screens.size()); ++i) {
        // Every screen starts as 240 x 320; Screen then sets the orientation before the elements
        // are added, so their off-screen check uses the right width and height.
        TLCD* screen = list_.AddScreen(240, 320);
        screen->SetZoom(1);
        Screen(set_.Screens[size_t(i)], *screen, i);
        for (int r = 0; r < int(set_.Screens[size_t(i)].Records.size()); ++r)
            Element(set_.Screens[size_t(i)], r, *screen);
    }
}

void TBuilder::PowerFail()
{
    const QSize size = set_.SplashSize;
    // The power-fail picture is kept only when it differs from the built-in one scaled to the
    // splash size; an equal picture, like a missing one, leaves the built-in picture in use.
    if (!set_.PowerFail.isNull() &&
        Encoded16(set_.PowerFail) != Encoded16(ScaledCopy(BuiltInPowerFailPicture(), size.width(), size.height()))) {
        powerFail_.Background = set_.PowerFail;
        powerFail_.BackgroundFile = AddPicture(QStringLiteral("powerfail.bmp"), set_.PowerFail);
    } else if (set_.PowerFail.isNull()) {
        Note(QStringLiteral("pwrfail.bin"), TSetImportText::tr("no picture could be read; the power-fail screen takes the built-in one"));
    }
    if (!set_.PowerFailDro)
        return;
    const TPanelRecord& rec = *set_.PowerFailDro;
    const QString file = QStringLiteral("pwr.bin");
    TElement* e = powerFail_.AddElement(ekDRO, rec.X, rec.Y);
    e->PanelX = e->Left = rec.X;
    e->PanelY = e->Top = rec.Y;
    // The place is checked against the splash size, since the power-fail screen has that size.
    if (rec.X < 0 || rec.Y < 0 || rec.X >= size.width() || rec.Y >= size.height())
        Note(file, TSetImportText::tr("its place %1, %2 is off the screen; the designer moves it to 0, 0").arg(rec.X).arg(rec.Y));
    e->SetOrderNo(rec.Order);
    e->ScaleW = rec.ScaleW;
    e->ScaleH = rec.ScaleH;
    e->TextColor = ColorFrom16bit(rec.Fore);
    e->BackColor = ColorFrom16bit(rec.Back);
    Dro(*e, rec, file, TSetImportText::tr("the power-fail DRO"));
    // The height check happens after Dro, so a format or width problem and a height problem are
    // all noted.
    if (rec.Height != 14 * rec.ScaleH)
        Note(file, TSetImportText::tr("%1 pixels high is not the %2 its cells take").arg(rec.Height).arg(14 * rec.ScaleH));
    e->UpdateSize();
    e->PanelW = e->Width;
    e->PanelH = e->Height;
}

void TBuilder::Clock()
{
    if (!set_.Clock)
        return;
    const TPanelClock& c = *set_.Clock;
    // A clock is shown only when the set has one; otherwise the splash settings keep their
    // defaults.
    splash_.ClockShown = true;
    splash_.ClockTransparent = c.Transparent;
    splash_.HoursLeft = c.Hours.x();
    splash_.HoursTop = c.Hours.y();
    splash_.MinutesLeft = c.Minutes.x();
    splash_.MinutesTop = c.Minutes.y();
    splash_.DigitWidth = c.Digit.width();
    splash_.DigitHeight = c.Digit.height();
    splash_.ClockDigitColor = ColorFrom16bit(c.DigitColor);
    splash_.ClockBackColor = ColorFrom16bit(c.BackColor);
    // The size is kept even beyond the designer's limits, and only noted.
    if (c.Digit.width() > MaxDigitWidth || c.Digit.height() > MaxDigitHeight)
        Note(QStringLiteral("tm.bin"), TSetImportText::tr("digits of %1 x %2; the designer's are at most %3 x %4")
                                           .arg(c.Digit.width())
                                           .arg(c.Digit.height())
                                           .arg(MaxDigitWidth)
                                           .arg(MaxDigitHeight));
}

void TBuilder::DigitFiles()
{
    // The program's own glyph folder is used unless the set's glyph files all differ from it in
    // some way and are all present.
    out_.ResFolder = options_.ResFolder;
    // Without tm.bin the set has no clock and its glyph files are not looked at.
    if (source_.Size(QStringLiteral("tm.bin")) < 0)
        return;
    bool same = true, complete = true;
    std::map<QString, QByteArray> own;
    for (const QString& name : DigitFileNames()) {
        const qint64 size = source_.Size(name);
        // A missing or oversized glyph file makes the set incomplete, and then none of its glyphs
        // are taken.
        if (size < 0 || size > 4 * 1024 * 1024) {
            complete = false;
            continue;
        }
        own[name] = source_.Read(name, size);
        QFile program(QDir(options_.ResFolder).filePath(name));
        // With no program folder, or a program file that cannot be read or differs, the set's
        // files count as its own.
        if (options_.ResFolder.isEmpty() || !program.open(QIODevice::ReadOnly) || program.readAll() != own[name])
            same = false;
    }
    if (same || !complete)
        return;
    // The set's glyphs are not the program's: they come along, and Generate is to copy them instead.
    out_.OwnDigitFiles = true;
    out_.ResFolder = out_.PicturesFolder + QStringLiteral("/res");
    for (const auto& [name, bytes] : own)
        out_.Files[out_.ResFolder + '/' + name] = bytes;
}

QByteArray TBuilder::ProjectBytesNow()
{
    const QByteArray lcd = ProjectBytes(list_, powerFail_, splash_);
    // The project bytes are built from the current lists and settings at each call, and wrapped as
    // JSON when the project file's name asks for that form.
    return form_ == TProjectForm::Json ? ProjectJson(lcd) : lcd;
}

void TBuilder::WriteStaged(const QString& folder)
{
    QDir().mkpath(folder);
    // The project file is refreshed in out_.Files first, so the staged folder always holds the
    // project as it is now.
    out_.Files[out_.ProjectName] = ProjectBytesNow();
    TFileSet files;
    for (const auto& [rel, bytes] : out_.Files) {
        const QString path = QDir(folder).filePath(rel);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Files are written through one TFileSet and put in place together by Commit.
        files.Write(path, bytes);
    }
    files.Commit();
}

// The splash screen under the animation, as the designer shows it when the project is opened: what
// Generate composes a frame's transparent pixels from.
void TBuilder::Animation()
{
    // The splash picture must be set before Open, so that the opened project composes with the
    // imported splash and not a built-in one.
    if (!set_.Animation)
        return;
    const TPanelAnimation& a = *set_.Animation;
    out_.Speed = a.Speed;
    const QString project = QDir(staging_).filePath(QStringLiteral("project"));
    WriteStaged(project);
    TProject view;
    view.Splash().SetPicture(out_.SplashPicture);
    view.Open(QDir(project).filePath(out_.ProjectName));
    QImage key(a.FrameSize, QImage::Format_RGB32);
    key.fill(Qt::white);
    // A white key frame composed over the splash gives, at each pixel, what shows through a
    // transparent pixel of a frame at that position.
    const QImage under = PanelColours(ComposeAnimationFrame(view.Splash(), key, a.Position));

    std::vector<TGifFrame> frames;
    for (int i = 0; i < int(a.Frames.size()); ++i) {
        const QImage frame = PanelColours(a.Frames[size_t(i)]);
        const QString name = QString::asprintf("a%.2d.bin", i);
        const int w = frame.width(), h = frame.height();
        // The loader leaves out every pixel of the colour of the frame's bottom-left pixel, so that
        // colour (index 0) stands for "the splash screen shows through"; every other pixel gets a
        // colour of its own RGB565 value that differs from it.
        const QRgb hole = frame.pixel(0, h - 1);
        if (under.pixel(0, h - 1) != hole)
            Note(name, TSetImportText::tr("its bottom-left pixel is not the splash screen under it, which every frame shows there"));
        TGifFrame gif;
        gif.Palette.push_back(hole);
        // Only pixels that differ from the splash under them need a colour of their own, so they
        // alone are counted.
        QHash<QRgb, int> index;
        std::map<QRgb, int> counts;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (frame.pixel(x, y) != under.pixel(x, y))
                    ++counts[frame.pixel(x, y)];
        std::vector<std::pair<int, QRgb>> byUse;
        for (const auto& [c, n] : counts)
            byUse.push_back({n, c});
        // The most used colours come first, so that when more than 255 remain, only the rarest are
        // mapped to a near colour.
        std::sort(byUse.begin(), byUse.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
        if (byUse.size() > 255)
            Note(name, TSetImportText::tr("%1 colours besides the splash screen, more than the 255 a GIF frame holds with it; "
                          "the rarest take the nearest colour")
                           .arg(byUse.size()));
        for (size_t k = 0; k < byUse.size() && k < 255; ++k) {
            QRgb c = byUse[k].second;
            // Same RGB565 value, another colour: the lowest red bit is cut off again.
            const QRgb own = c == hole ? (c ^ 0x00010000u) : c;
            index.insert(c, int(gif.Palette.size()));
            gif.Palette.push_back(own);
        }
        // The nearest colour is chosen among indexes 1 and up by squared RGB distance. A colour 3
        // off in red and 4 off in blue is at 25, so it beats one at 26; the first of equal
        // distances stays.
        auto nearest = [&](QRgb c) {
            int best = 1;
            long bestDistance = -1;
            for (int k = 1; k < int(gif.Palette.size()); ++k) {
                const QRgb p = gif.Palette[size_t(k)];
                const long d = long(qRed(p) - qRed(c)) * (qRed(p) - qRed(c)) +
                               long(qGreen(p) - qGreen(c)) * (qGreen(p) - qGreen(c)) +
                               long(qBlue(p) - qBlue(c)) * (qBlue(p) - qBlue(c));
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
            return best;
        };
        gif.Indexes.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = frame.pixel(x, y);
                int k = 0;
                if (c != under.pixel(x, y))
                    k = index.contains(c) ? index.value(c) : (gif.Palette.size() > 1 ? nearest(c) : 0);
                gif.Indexes[size_t(y) * size_t(w) + size_t(x)] = quint8(k);
            }
        // The bottom-left pixel is forced to 0, since the loader takes its colour as the
        // transparent one.
        gif.Indexes[size_t(h - 1) * size_t(w)] = 0;
        frames.push_back(std::move(gif));
    }
    const QString rel = out_.PicturesFolder + QStringLiteral("/animation.gif");
    // The GIF is added to out_.Files and the splash settings point at it, so the project bytes Run
    // builds next refer to the animation.
    out_.Files[rel] = EncodeGif(a.FrameSize, frames);
    splash_.GifLoaded = true;
    splash_.GifFile = rel;
    splash_.GifLeft = a.Position.x();
    splash_.GifTop = a.Position.y();
}

void TBuilder::Check()
{
    const QString project = QDir(staging_).filePath(QStringLiteral("check"));
    WriteStaged(project);
    TProject generated;
    generated.Splash().SetPicture(out_.SplashPicture);
    // The project is opened with the imported splash and speed, as Generate would run it with the
    // arguments GenerateArguments builds.
    generated.Animation().SetSpeed(out_.Speed);
    const TProject::TOpenResult opened = generated.Open(QDir(project).filePath(out_.ProjectName));
    for (const QString& w : opened.Missing + opened.Warnings)
        out_.Notes << w;
    if (!opened.AnimationError.isEmpty())
        out_.Notes << opened.AnimationError;
    // The card's clock background is compared with the colour the designer takes from the splash,
    // both in RGB565, and written as four hex digits.
    if (set_.Clock && ColorTo16bit(generated.Splash().ClockBackColor()) != set_.Clock->BackColor)
        Note(QStringLiteral("tm.bin"),
             TSetImportText::tr("the clock's background colour %1 is not the splash picture's colour under the hours field (%2), "
                "which the designer takes when it opens a project")
                 .arg(set_.Clock->BackColor, 4, 16, QChar('0'))
                 .arg(ColorTo16bit(generated.Splash().ClockBackColor()), 4, 16, QChar('0')));
    // Own glyph files were staged with the project, so Generate is pointed at their staged copy.
    const QString res = out_.OwnDigitFiles ? QDir(project).filePath(out_.ResFolder) : out_.ResFolder;
    const QString outFolder = QDir(staging_).filePath(QStringLiteral("generated"));
    const TGeneratePlan plan = PlanGenerate(generated.GenerateJob(res, outFolder));

    std::map<QString, QByteArray> made; // by lower-case relative name
    const QDir outDir(outFolder);
    // Optional files, and copies whose source does not exist, are left out, since Generate is not
    // sure to write them.
    for (const TOutputFile& f : plan.Files)
        if (!f.Optional && (f.Kind != TOutputFile::TKind::Copy || QFileInfo(f.Source).isFile()))
            made[outDir.relativeFilePath(f.Path).toLower()] = EncodedOutputFile(f);

    QHash<QString, QString> ignored;
    for (const TSetFinding& f : set_.Findings)
        if (f.Ignored)
            ignored.insert(f.File.toLower(), f.Problem);
    for (const QString& entry : source_.Entries()) {
        if (entry.endsWith('/'))
            continue;
        const QString lower = entry.toLower();
        const qint64 size = source_.Size(entry);
        const auto it = made.find(lower);
        // Notes made while building are added after the main reason.
        QStringList why = reasons_.value(lower);
        if (it == made.end()) {
            why.prepend(ignored.contains(lower) ? TSetImportText::tr("not written by Generate (%1)").arg(ignored.value(lower))
                                                : TSetImportText::tr("not written by Generate of the imported project"));
            out_.Differences.push_back({entry, why.join(QStringLiteral("; "))});
            continue;
        }
        // A negative size is read as 0 bytes.
        const QByteArray have = source_.Read(entry, std::max<qint64>(size, 0));
        const QByteArray want = it->second;
        // Files found on the card are removed from `made`, so what is left afterwards is what
        // Generate writes and the card lacks.
        made.erase(it);
        if (have == want)
            continue;
        QString what;
        if (have.size() != want.size()) {
            what = TSetImportText::tr("%1 bytes on the card, %2 from the imported project").arg(have.size()).arg(want.size());
        } else {
            // With "ABCD" on the card and "ABXY" planned, 2 of 4 bytes differ, the first at offset
            // 2.
            qsizetype first = -1, count = 0;
            for (qsizetype i = 0; i < have.size(); ++i)
                if (have[i] != want[i]) {
                    ++count;
                    if (first < 0)
                        first = i;
                }
            what = TSetImportText::tr("%1 of %2 bytes differ, the first at offset %3").arg(count).arg(have.size()).arg(first);
        }
        why.prepend(what);
        out_.Differences.push_back({entry, why.join(QStringLiteral("; "))});
    }
    for (const auto& [name, bytes] : made) {
        QStringList why = reasons_.value(name);
        why.prepend(TSetImportText::tr("written by Generate of the imported project, not on the card"));
        out_.Differences.push_back({name, why.join(QStringLiteral("; "))});
    }
    // Differences are sorted by file name, which mixes card names with the lower-case names of
    // files Generate alone writes.
    std::sort(out_.Differences.begin(), out_.Differences.end(),
              [](const TSetDifference& a, const TSetDifference& b) { return a.File < b.File; });
}

TSetImport TBuilder::Run()
{
    set_ = ReadPanelSet(source_);
    // Findings not marked ignored are refused parts of the set; ignored ones are kept for Check's
    // reasons.
    for (const TSetFinding& f : set_.Findings)
        if (!f.Ignored)
            out_.Refused << f.Text();
    if (set_.Screens.empty())
        throw TError(TSetImportText::tr("The folder holds no SD-card set: no lcdconfig announces a work screen and there is no "
                        "screen folder 00."));
    if (set_.Screens.size() > 255)
        throw TError(TSetImportText::tr("The set has more work screens than a project holds."));

    // The splash is not a file Generate writes; GenerateArguments passes it with --splash, and the
    // animation step and Check set it on the projects they open.
    out_.SplashFile = out_.PicturesFolder + QStringLiteral("/splash.bmp");
    if (set_.Logo.isNull()) {
        const QSize size = set_.SplashSize;
        out_.SplashPicture = To24bit(ScaledCopy(BuiltInSplashPicture(), size.width(), size.height()));
        Note(QStringLiteral("logo.bin"), TSetImportText::tr("no picture could be read; the splash picture is the built-in one"));
    } else {
        out_.SplashPicture = set_.Logo;
    }
    out_.Files[out_.SplashFile] = EncodedBmp(out_.SplashPicture);

    // Screens, power-fail screen, clock and glyph files must all be in place before Animation,
    // which stages the project to compose frames over the splash.
    Screens();
    PowerFail();
    Clock();
    DigitFiles();
    Animation();
    // The final project bytes are stored before Check, which then opens and generates exactly
    // these.
    out_.Files[out_.ProjectName] = ProjectBytesNow();
    Check();
    out_.Notes.prepend(TSetImportText::tr("The texts, shapes and images of each work screen come back as part of its background "
                          "picture: the card cannot tell them apart from it."));
    return out_;
}

} // namespace

TSetImport ImportSetFrom(const TSetSource& source, const QString& projectFile, const TSetImportOptions& options,
                         const QString& staging)
{
    // The staging folder belongs to the caller and must exist: Screen writes into it directly,
    // while Animation and Check make their own subfolders.
    TBuilder builder(source, options, projectFile, staging);
    return builder.Run();
}

TSetImport ImportSet(const QString& folder, const QString& projectFile, const TSetImportOptions& options)
{
    const TFolderSource source(folder);
    if (!source.Exists())
        throw TError(TSetImportText::tr("\"%1\" is no folder.").arg(QDir::toNativeSeparators(folder)));
    // The card stays as it is: nothing of the project may land in it.
    const QString set = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(QFileInfo(projectFile).absolutePath()).canonicalFilePath();
    // Adding '/' keeps a sibling such as "card2" from counting as inside "card".
    if (!target.isEmpty() && (target == set || target.startsWith(set + '/')))
        throw TError(TSetImportText::tr("The project \"%1\" would be written into the set's folder, which the import "
                                        "only reads. Choose a project outside it.")
                         .arg(QDir::toNativeSeparators(projectFile)));
    // The temporary folder is removed when it goes out of scope; the result holds its files as
    // bytes, so nothing depends on the staging folder afterwards.
    QTemporaryDir staging;
    if (!staging.isValid())
        throw TError(TSetImportText::tr("No temporary folder can be made: %1").arg(staging.errorString()));
    return ImportSetFrom(source, projectFile, options, staging.path());
}

QByteArray ImportedProjectBytes(const TSetImport& import)
{
    const auto it = import.Files.find(import.ProjectName);
    // An empty array when the import has no project file.
    return it == import.Files.end() ? QByteArray() : it->second;
}

void WriteSetImport(const TSetImport& import, const QString& projectFile, bool withProject)
{
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    TFileSet files;
    for (const auto& [rel, bytes] : import.Files) {
        const bool project = rel == import.ProjectName;
        if (project && !withProject)
            continue;
        // The project is written to projectFile's own path; every other file goes relative to that
        // file's folder.
        const QString path = project ? QFileInfo(projectFile).absoluteFilePath() : folder.filePath(rel);
        QDir().mkpath(QFileInfo(path).absolutePath());
        files.Write(path, bytes);
    }
    files.Commit();
}

QStringList GenerateArguments(const TSetImport& import, const QString& projectFile)
{
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    // For "/p/panel.lcd" the arguments start with "generate", "/p/panel.lcd", "--splash",
    // "/p/panel-pictures/splash.bmp". A speed other than the default, and own glyph files, add
    // their own options.
    QStringList args{QStringLiteral("generate"), QFileInfo(projectFile).absoluteFilePath(), QStringLiteral("--splash"),
                     folder.filePath(import.SplashFile)};
    if (import.Speed != DefaultAnimationSpeed)
        args << QStringLiteral("--gif-speed") << QString::number(import.Speed);
    if (import.OwnDigitFiles)
        args << QStringLiteral("--res") << folder.filePath(import.ResFolder);
    return args;
}

QImage DecodePicture16(const QByteArray& bytes, int width, int height)
{
    // A picture of 240 x 320 needs 153600 bytes, exactly; a wrong size is an error rather than a
    // null picture.
    const qint64 want = qint64(width) * height * 2;
    if (width <= 0 || height <= 0 || bytes.size() != want)
        throw TError(TSetImportText::tr("%1 bytes are no picture of %2 x %3 pixels (%4 bytes)")
                         .arg(bytes.size())
                         .arg(width)
                         .arg(height)
                         .arg(want));
    return PictureFrom16bitArray(Pixels16FromBytes(bytes), width, height);
}

namespace {

QByteArray Head(const QString& file, qint64 size)
{
    QFile f(file);
    // Only a file whose size is exactly `size` is read; any other size gives an empty array.
    if (QFileInfo(file).size() != size || !f.open(QIODevice::ReadOnly))
        return {};
    return f.read(size);
}

QSize ScreenSizeOfTable(const QString& elm)
{
    QFile f(elm);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray h = f.read(ElementTableHeaderSize);
    // The second header byte is the orientation: 1 gives 320 x 240, 0 gives 240 x 320, and any
    // larger value gives an empty size.
    if (h.size() != ElementTableHeaderSize || quint8(h[1]) > 1)
        return {};
    return quint8(h[1]) == 1 ? QSize(320, 240) : QSize(240, 320);
}

} // namespace

QSize SetFileSize(const QString& file)
{
    const QFileInfo info(file);
    const QString name = info.fileName().toLower();
    const QDir dir = info.absoluteDir();
    // Splash and power-fail pictures take the size of screen folder 00, found beside them.
    if (name == QLatin1String("logo.bin") || name == QLatin1String("pwrfail.bin"))
        return ScreenSizeOfTable(dir.filePath(QStringLiteral("00/01.elm")));
    if (name == QLatin1String("01bkg.bin"))
        return ScreenSizeOfTable(dir.filePath(QStringLiteral("01.elm")));
    // A frame file is "a" followed by two or more digits and ".bin"; its size comes from the
    // 11-byte head of anime.bin in the same folder, with the width at offset 7 and the height at
    // offset 9.
    static const QRegularExpression frame(QStringLiteral("^a\\d{2,}\\.bin$"));
    if (frame.match(name).hasMatch()) {
        const QByteArray a = Head(dir.filePath(QStringLiteral("anime.bin")), 11);
        if (a.size() != 11)
            return {};
        const TRecordReader r(a);
        return QSize(r.U16(7), r.U16(9));
    }
    // Any other file name gives an empty size.
    return {};
}
