/*
 * Copies, cuts, duplicates and pastes screen elements through a byte format of its own.
 * ElementsToBytes writes elements in stacking order. ElementsFromBytes reads them back, checks
 * every length, and throws TError with a translated refusal on any damage before the project is
 * touched. PasteElements first adds the elements in a trial edit to learn which may be dropped and
 * where they land clear of same-kind originals. It then removes them and pushes one undo command
 * that puts them back. Duplicate is a write followed by a paste, and cut writes the bytes and then
 * deletes through DeleteElements.
 */
#include "document/clipboard.h"

#include "base/terror.h"
#include "base/picturefile.h"
#include "document/edits.h"
#include "document/undo_elements.h"
#include "model/align.h"
#include "model/editing.h"
#include "model/elementkind.h"
#include "model/placement.h"
#include "model/render.h"
#include "project/lcdfile.h"

#include <QCoreApplication>
#include <QRect>
#include <algorithm>
#include <cstring>

// The bytes: a header of 16 bytes (the magic, the version, the element count, the record size the
// records were written with, a reserved zero), then per element its record as the project file holds
// it and a block of what the record cannot hold, prefixed by the block's length. Little-endian.
// The block: PanelW and PanelH; the five colours the record folds into two; the font name, the bar
// picture names and the typed text at full length (UTF-8); the image's and the bar's five pictures
// as raw lines (format, width, height, then the lines without padding).

namespace {

// Written first and compared before anything else is read, so other clipboard data is refused at
// once.
constexpr char Magic[8] = {'T', 'V', 'E', 'L', 'E', 'M', 'S', '\n'};
// A reader refuses every version other than its own.
constexpr quint16 Version = 1;
// The 8 magic bytes plus version, count, record size and the reserved zero, at 2 bytes each.
constexpr qsizetype HeaderSize = 16;
// Far beyond any real name or typed text, so that a damaged length is refused before it is used.
constexpr quint32 MaxTextBytes = 1 << 20;
// The panel step a paste moves copies by while they would lie exactly on their originals.
constexpr int PasteStep = 10;

// Wraps each specific reason into the one sentence that every refusal shows.
QString Refusal(const QString& why)
{
    return QCoreApplication::translate("TClipboard",
                                       "The clipboard does not hold elements that can be pasted: %1.")
        .arg(why);
}

QString CutShort()
{
    return Refusal(QCoreApplication::translate("TClipboard", "the data ends too soon"));
}

class TWriter
{
  public:
    // Little-endian throughout: U16(0x1234) appends 0x34 then 0x12, and U32 writes its low half
    // first.
    void U8(quint8 v) { out_.append(char(v)); }
    void U16(quint16 v)
    {
        U8(quint8(v));
        U8(quint8(v >> 8));
    }
    void U32(quint32 v)
    {
        U16(quint16(v));
        U16(quint16(v >> 16));
    }
    void Raw(QByteArrayView bytes) { out_.append(bytes.data(), bytes.size()); }
    // The length prefix counts UTF-8 bytes, not characters; "ä" writes length 2 and then two
    // bytes.
    void Text(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        U32(quint32(utf8.size()));
        Raw(utf8);
    }
    void Picture(const QImage& source)
    {
        // A null picture is sent as the format word alone, and the reader returns a null picture
        // for it.
        if (source.isNull()) {
            U32(QImage::Format_Invalid);
            return;
        }
        // The designer's pictures are 24 or 32 bits per pixel; a palette picture travels as 32.
        const QImage image = source.colorCount() > 0 ? source.convertToFormat(QImage::Format_RGB32) : source;
        U32(quint32(image.format()));
        U32(quint32(image.width()));
        U32(quint32(image.height()));
        // Bytes per line without scan-line padding: 10 pixels at 24 bits give 30 bytes, though
        // QImage pads the scan line to 32.
        const qsizetype line = qsizetype(image.width()) * image.depth() / 8;
        for (int y = 0; y < image.height(); ++y)
            Raw(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), line));
    }
    QByteArray& Bytes() { return out_; }

  private:
    QByteArray out_;
};

// Reads only what the bytes hold: every take is checked first.
class TReader
{
  public:
    explicit TReader(QByteArrayView bytes) : bytes_(bytes) {}

    QByteArrayView Take(qsizetype n)
    {
        // A negative or too large count throws before slicing, so every field a reader takes lies
        // inside its bytes.
        if (n < 0 || n > Left())
            throw TError(CutShort());
        const QByteArrayView v = bytes_.sliced(pos_, n);
        pos_ += n;
        return v;
    }
    quint8 U8() { return quint8(Take(1)[0]); }
    quint16 U16()
    {
        const QByteArrayView b = Take(2);
        return quint16(quint8(b[0]) | quint8(b[1]) << 8);
    }
    quint32 U32()
    {
        // The low half is read into its own variable first, which fixes the order of the two
        // reads.
        const quint32 low = U16();
        return low | quint32(U16()) << 16;
    }
    QString Text()
    {
        const quint32 n = U32();
        // The bound is checked before Take, so a damaged length gives a refusal that names it
        // instead of a large read.
        if (n > MaxTextBytes)
            throw TError(Refusal(QCoreApplication::translate("TClipboard", "a name of %1 bytes").arg(n)));
        return QString::fromUtf8(Take(qsizetype(n)));
    }
    QImage Picture()
    {
        const quint32 format = U32();
        if (format == QImage::Format_Invalid)
            return {};
        const quint32 w = U32(), h = U32();
        // Only format numbers below NImageFormats are converted; any other number falls to the
        // refusal below.
        const QPixelFormat pixel =
            format < QImage::NImageFormats ? QImage::toPixelFormat(QImage::Format(format)) : QPixelFormat();
        const int bits = int(pixel.bitsPerPixel());
        const bool palette = format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
                             format == QImage::Format_Indexed8;
        // The writer sends byte-aligned lines only, so formats with a palette or with a bit depth
        // that is not a whole number of bytes are refused.
        if (format >= QImage::NImageFormats || palette || bits == 0 || bits % 8 != 0)
            throw TError(Refusal(
                QCoreApplication::translate("TClipboard", "a picture of unknown format %1").arg(format)));
        // Each side must fit two bytes, and the area must stay within MaxPicturePixels, before any
        // picture memory is taken.
        if (w == 0 || h == 0 || w > 0xFFFF || h > 0xFFFF || qint64(w) * h > MaxPicturePixels)
            throw TError(Refusal(
                QCoreApplication::translate("TClipboard", "a picture of %1 x %2 pixels").arg(w).arg(h)));
        // For example, 100 pixels at 32 bits give 400 bytes per line.
        const qsizetype line = qsizetype(w) * bits / 8;
        // The lines must be there before the picture is made.
        if (qint64(line) * h > Left())
            throw TError(CutShort());
        QImage image(static_cast<int>(w), static_cast<int>(h), static_cast<QImage::Format>(format));
        // QImage gives a null picture when it cannot allocate; treating that as a refusal keeps
        // memcpy off a null scan line.
        if (image.isNull())
            throw TError(Refusal(
                QCoreApplication::translate("TClipboard", "a picture of %1 x %2 pixels").arg(w).arg(h)));
        for (quint32 y = 0; y < h; ++y)
            std::memcpy(image.scanLine(int(y)), Take(line).data(), size_t(line));
        return image;
    }
    qsizetype Left() const { return bytes_.size() - pos_; }

  private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};


// Why CanDrop refuses `kind` on `screen` now.
QString WhyRefused(const TLCD& screen, TScreenRole role, int kind)
{
    // The first matching condition names the reason. A power-fail screen refuses by its role
    // before any count is looked at.
    if (role == TScreenRole::PowerFail)
        return kind == ekDRO
                   ? QCoreApplication::translate("TClipboard", "the power-fail screen has its DRO")
                   : QCoreApplication::translate("TClipboard", "the power-fail screen takes one DRO only");
    if (screen.Count() >= MaxElementsPerScreen)
        return QCoreApplication::translate("TClipboard", "the screen holds %1 elements, the most it can")
            .arg(MaxElementsPerScreen);
    // Reached only when the screen has room, so for these single-instance kinds the reason is the
    // one already there.
    if (kind == ekShift || kind == ekStatus)
        return QCoreApplication::translate("TClipboard", "the screen has one");
    // Kinds counted against the shared MaxElements budget.
    if (IsBudgeted(quint8(kind)))
        return QCoreApplication::translate("TClipboard", "no free element (%1 DROs, LEDs and bars at most)")
            .arg(MaxElements);
    // Any other refusal from CanDrop.
    return QCoreApplication::translate("TClipboard", "the designer does not know this kind");
}

// The panel rectangle of an element at zoom 1.
QRect PanelRect(const TElementData& e)
{
    // qMax gives an element of zero size a 1 x 1 rectangle, so it still takes part in the union
    // PasteElements builds.
    return {e.PanelX, e.PanelY, qMax(1, e.Width), qMax(1, e.Height)};
}

// Moves `box` by (dx, dy) and back inside a screen of `size`, as an arrow key does; returns the move
// made.
QPoint KeptOnScreen(const QRect& box, int dx, int dy, QSize size)
{
    // The result is the move actually made. Called with (0, 0), it gives only the shift that
    // brings the box back inside the screen.
    const TPanelBox moved = MovedBox({box.x(), box.y(), box.width(), box.height()}, dx, dy, size);
    return {moved.X - box.x(), moved.Y - box.y()};
}

} // namespace

// Names a kind for refusal texts; an unknown kind is named by its number.
QString KindName(int kind)
{
    switch (kind) {
    case ekDRO:
        return QCoreApplication::translate("TClipboard", "DRO");
    case ekLED:
        return QCoreApplication::translate("TClipboard", "LED");
    case ekBar:
        return QCoreApplication::translate("TClipboard", "bar");
    case ekShift:
        return QCoreApplication::translate("TClipboard", "shift mark");
    case ekStatus:
        return QCoreApplication::translate("TClipboard", "status line");
    case ekText:
        return QCoreApplication::translate("TClipboard", "text");
    case ekImage:
        return QCoreApplication::translate("TClipboard", "image");
    case ekShape:
        return QCoreApplication::translate("TClipboard", "shape");
    case ekClock:
        return QCoreApplication::translate("TClipboard", "clock");
    default:
        return QCoreApplication::translate("TClipboard", "element of kind %1").arg(kind);
    }
}

QByteArray ElementsToBytes(const TLCD& screen, const QList<TElement*>& elements)
{
    // If InStackingOrder gives no elements, the bytes are empty, and DuplicateElements and
    // CutElements then do nothing.
    const QList<TElement*> copied = InStackingOrder(screen, elements);
    if (copied.isEmpty())
        return {};
    TWriter w;
    w.Raw(QByteArrayView(Magic, sizeof Magic));
    w.U16(Version);
    w.U16(quint16(copied.size()));
    // The record size is written so that a reader built for records of another size refuses these
    // bytes.
    w.U16(quint16(ElementRecordSize));
    w.U16(0);
    // A zoom below 1 is passed on as 1.
    const int zoom = qMax(1, int(screen.Zoom));
    for (const TElement* e : copied) {
        w.Raw(ElementRecordBytes(*e, zoom));
        // Each element's extra fields go into a block of their own, so the reader can take exactly
        // that length and then check that nothing is left over.
        TWriter extra;
        extra.U32(quint32(e->PanelW));
        extra.U32(quint32(e->PanelH));
        // The order of the colours, texts and pictures must match the reader's three loops
        // exactly.
        for (TColor c : {e->TextColor, e->BackColor, e->PenColor, e->OnColor, e->OffColor})
            extra.U32(c);
        for (const QString* s : {&e->FontName, &e->GreenPicFile, &e->YellowPicFile, &e->RedPicFile,
                                 &e->BkgPicFile, &e->TypedText})
            extra.Text(*s);
        for (const QImage* p : {&e->Picture, &e->GreenPic, &e->YellowPic, &e->RedPic, &e->BkgPic})
            extra.Picture(*p);
        w.U32(quint32(extra.Bytes().size()));
        w.Raw(extra.Bytes());
    }
    return w.Bytes();
}

QList<TElementData> ElementsFromBytes(const QByteArray& bytes)
{
    TReader r(bytes);
    // The size is checked before memcmp, so a short array is not read past its end.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.constData(), Magic, sizeof Magic) != 0)
        throw TError(
            Refusal(QCoreApplication::translate("TClipboard", "they are not elements of this designer")));
    r.Take(sizeof Magic);
    const quint16 version = r.U16();
    if (version != Version)
        throw TError(Refusal(
            QCoreApplication::translate("TClipboard", "they come in version %1, this designer reads %2")
                .arg(version)
                .arg(Version)));
    const quint16 count = r.U16();
    const quint16 recordSize = r.U16();
    // The reserved zero is skipped without being checked.
    r.U16();
    if (recordSize != ElementRecordSize)
        throw TError(Refusal(QCoreApplication::translate("TClipboard", "records of %1 bytes, not %2")
                                 .arg(recordSize)
                                 .arg(ElementRecordSize)));
    if (count == 0)
        throw TError(Refusal(QCoreApplication::translate("TClipboard", "no element")));
    // Each element takes at least its record and its block's length.
    if (qint64(count) * (ElementRecordSize + 4) > r.Left())
        throw TError(
            Refusal(QCoreApplication::translate("TClipboard", "%1 elements announced, the data holds fewer")
                        .arg(count)));

    // The elements are made on a screen of their own at zoom 1; nothing else is touched until all
    // are read.
    TLCD scratch;
    QList<TElementData> out;
    for (int i = 0; i < count; ++i) {
        const QByteArrayView record = r.Take(ElementRecordSize);
        // A field too long for the record is refused by its name, translated in the lcdfile
        // context.
        if (const char* field = OverlongRecordField(record))
            throw TError(Refusal(
                QCoreApplication::translate("TClipboard", "the %1 of element %2 is longer than its field")
                    .arg(QCoreApplication::translate("lcdfile", field))
                    .arg(i)));
        const quint32 extraSize = r.U32();
        // The comparison is done in 64 bits, so a length near the 32-bit limit cannot wrap.
        if (extraSize > quint64(r.Left()))
            throw TError(CutShort());
        // The block gets its own reader, so its fields cannot run into the next element's bytes.
        TReader x(r.Take(qsizetype(extraSize)));
        // The element is first made from the record; the block then sets the fields the record
        // folds into two or shortens.
        TElement* e = AddElementFromRecord(scratch, record);
        const quint32 panelW = x.U32(), panelH = x.U32();
        // The panel's fields are two bytes wide.
        if (panelW > 0xFFFF || panelH > 0xFFFF)
            throw TError(Refusal(QCoreApplication::translate("TClipboard", "element %1 of %2 x %3 pixels")
                                     .arg(i)
                                     .arg(panelW)
                                     .arg(panelH)));
        e->PanelW = qint32(panelW);
        e->PanelH = qint32(panelH);
        for (TColor* c : {&e->TextColor, &e->BackColor, &e->PenColor, &e->OnColor, &e->OffColor})
            *c = x.U32();
        for (QString* s : {&e->FontName, &e->GreenPicFile, &e->YellowPicFile, &e->RedPicFile, &e->BkgPicFile,
                           &e->TypedText})
            *s = x.Text();
        for (QImage* p : {&e->Picture, &e->GreenPic, &e->YellowPic, &e->RedPic, &e->BkgPic})
            *p = x.Picture();
        // The block must be used up exactly; any bytes left after the last picture are refused.
        if (x.Left() != 0)
            throw TError(
                Refusal(QCoreApplication::translate("TClipboard", "%1 unknown bytes after element %2")
                            .arg(x.Left())
                            .arg(i)));
        // Runs once the record, the panel size, the colours, the texts and the pictures are all in
        // place.
        e->UpdateSize();
        // The element's data is taken out; the scratch screen that holds the element goes out of
        // scope at the end.
        out.append(e->Data());
    }
    if (r.Left() != 0)
        throw TError(
            Refusal(QCoreApplication::translate("TClipboard", "%1 unknown bytes after the last element")
                        .arg(r.Left())));
    return out;
}

// Draws the copied elements alone on a fresh screen with the same orientation and background. The
// picture is cropped to the rectangle the elements cover.
QImage ElementsPicture(const TLCD& screen, const QList<TElement*>& elements)
{
    const QList<TElement*> copied = InStackingOrder(screen, elements);
    if (copied.isEmpty())
        return {};
    TLCD scratch;
    scratch.SetLandscape(screen.Landscape);
    // The display takes the panel's full size.
    scratch.DisplayWidth = scratch.PanelWidth;
    scratch.DisplayHeight = scratch.PanelHeight;
    scratch.BackgroundColor = screen.BackgroundColor;
    scratch.Background = screen.Background;
    QRect covered;
    for (const TElement* source : copied) {
        TElement* e = scratch.AddElement(source->Kind, 0, 0);
        e->SetData(source->Data());
        // With selection, grid, order labels and selection frames off, the picture shows the
        // elements without editing marks.
        e->Selected = false;
        e->ApplyZoom();
        covered |= QRect(e->Left, e->Top, e->Width, e->Height);
    }
    TRenderOptions options;
    options.Grid = false;
    options.OrderLabels = false;
    options.SelectionFrames = false;
    const QImage drawn = RenderScreen(scratch, options);
    // Cropped to the drawing, so an element partly off screen gives only its visible part; if
    // nothing is visible, the picture is null.
    covered &= drawn.rect();
    return covered.isEmpty() ? QImage() : drawn.copy(covered);
}

// For example, Refused holding "LED (x)" twice and "bar (y)" once gives "Not pasted: 2 times LED
// (x); bar (y)".
QString TPasteResult::RefusedText() const
{
    if (Refused.isEmpty())
        return {};
    // Elements left out for the same reason are named once, with their number.
    QStringList lines;
    QList<int> counts;
    for (const QString& line : Refused) {
        const qsizetype at = lines.indexOf(line);
        if (at < 0) {
            lines << line;
            counts << 1;
        } else {
            ++counts[at];
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (counts[i] > 1)
            lines[i] = QCoreApplication::translate("TClipboard", "%1 times %2").arg(counts[i]).arg(lines[i]);
    return QCoreApplication::translate("TClipboard", "Not pasted: %1").arg(lines.join(QStringLiteral("; ")));
}

TPasteResult PasteElements(TProject& project, TLCD& screen, const QList<TElementData>& elements,
                           TPasteStep step)
{
    // The role is known only by comparing the screen's address with the project's power-fail
    // screen.
    const TScreenRole role = &screen == &project.PowerFail() ? TScreenRole::PowerFail : TScreenRole::Work;
    TPasteResult result;
    // The count, selection and group are kept so the trial placement can be taken back exactly.
    const int before = screen.Count();
    TElement* const selectedBefore = screen.SelectedElement;
    const QList<TElement*> groupBefore = screen.Group;
    {
        const TProject::TEdit edit(project);
        QList<const TElementData*> placed;
        for (const TElementData& data : elements) {
            // CanDrop is asked per element after the earlier ones were added, so they count
            // against later ones. Two DROs pasted onto an empty power-fail screen place the first
            // and refuse the second.
            if (!CanDrop(screen, role, data.Kind)) {
                result.Refused << QCoreApplication::translate("TClipboard", "%1 (%2)")
                                      .arg(KindName(data.Kind), WhyRefused(screen, role, data.Kind));
                continue;
            }
            TElement* e = screen.AddElement(data.Kind, 0, 0);
            e->SetData(data);
            e->ShowOrder = screen.ShowOrder;
            // Numbered as a drop numbers what it places.
            e->SetOrderNo(role == TScreenRole::PowerFail ? qint16(screen.Count() - 1)
                                                         : qint16(screen.BudgetCount() - 1));
            result.Pasted << e;
            placed << &data;
        }
        if (!result.Pasted.isEmpty()) {
            // The union of the originals' panel rectangles; the whole group then moves by one
            // offset, which keeps its layout.
            QRect box;
            for (const TElementData* d : placed)
                box |= PanelRect(*d);
            const QSize room(screen.PanelWidth, screen.PanelHeight);
            // A copy lying exactly on an element of its kind would hide it: such a paste moves on.
            auto lands = [&](QPoint move) {
                for (const TElementData* d : placed)
                    for (int i = 0; i < before; ++i) {
                        const TElement& o = *screen.Item(i);
                        if (o.Kind == d->Kind && o.PanelX == d->PanelX + move.x() &&
                            o.PanelY == d->PanelY + move.y())
                            return true;
                    }
                return false;
            };
            // Down and right first, step by step; where the screen's edge stops that, the other ways.
            QPoint move = KeptOnScreen(box, 0, 0, room);
            // A direction is tried only while the current move still lands on an original. The
            // first clear step is kept, and the later directions are then skipped. For example,
            // with a step of 10, a clear try at (10, 10) moves the group down and right by 10.
            constexpr QPoint directions[] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
            for (const QPoint dir : directions) {
                QPoint last = move;
                for (int k = 1; lands(move) && k <= 64; ++k) {
                    const QPoint tried =
                        KeptOnScreen(box, dir.x() * k * PasteStep, dir.y() * k * PasteStep, room);
                    // An unchanged result means the screen's edge stops the move in this
                    // direction; further steps would give the same.
                    if (tried == last)
                        break;
                    last = tried;
                    if (!lands(tried))
                        move = tried;
                }
            }
            // Each element takes the common offset, then is pushed back inside the screen on its
            // own.
            for (qsizetype i = 0; i < result.Pasted.size(); ++i) {
                TElement* e = result.Pasted[i];
                // A group wider or taller than the screen keeps its shape as far as the screen allows.
                const QRect own = PanelRect(*placed[i]).translated(move);
                const QPoint fit = KeptOnScreen(own, 0, 0, room);
                e->PanelX = own.x() + fit.x();
                e->PanelY = own.y() + fit.y();
                // ApplyZoom runs after PanelX and PanelY have changed.
                e->ApplyZoom();
            }
            SetSelection(screen, result.Pasted);
            screen.MarkModified();
            screen.Invalidate();
        }
    }
    // Nothing was added, so no undo step is pushed, and only the refusals are returned.
    if (result.Pasted.isEmpty())
        return result;
    // The elements were placed on the screen to work out where they land; they are taken away again
    // at once, and the step puts them back.
    QList<TPlacedElement> came;
    for (TElement* e : result.Pasted)
        came.append({screen.IndexOf(e), e->Data()});
    {
        const TProject::TEdit edit(project);
        for (auto it = came.crbegin(); it != came.crend(); ++it)
            screen.DeleteElement(screen.Item(it->Index));
        // The earlier selection and group are restored, so the screen is as it was before the
        // trial.
        screen.SelectElement(selectedBefore);
        screen.Group = groupBefore;
    }
    result.Pasted.clear();
    const int n = int(came.size());
    // The singular or plural step name is chosen by n.
    const TStepName name = step == TPasteStep::Duplicate
                               ? TStepName(QT_TRANSLATE_NOOP("TProject", "Duplicate 1 element"),
                                           QT_TRANSLATE_NOOP("TProject", "Duplicate %1 elements"), n)
                               : TStepName(QT_TRANSLATE_NOOP("TProject", "Paste 1 element"),
                                           QT_TRANSLATE_NOOP("TProject", "Paste %1 elements"), n);
    QList<int> places;
    for (const TPlacedElement& p : came)
        places << p.Index;
    // The trial's element pointers were deleted, so the pasted elements are looked up again below
    // by their recorded indices once the command is pushed.
    project.Push(new TElementsPresenceCommand(project, project.IndexOfScreen(&screen), std::move(came), screen.Zoom,
                                              true, name));
    for (const int index : places)
        if (index < screen.Count())
            result.Pasted << screen.Item(index);
    return result;
}

TPasteResult PasteBytes(TProject& project, TLCD& screen, const QByteArray& bytes)
{
    // ElementsFromBytes throws on damaged bytes before the project is touched.
    return PasteElements(project, screen, ElementsFromBytes(bytes), TPasteStep::Paste);
}

TPasteResult DuplicateElements(TProject& project, TLCD& screen, const QList<TElement*>& elements)
{
    // Duplicating goes through the same bytes as copy and paste, so elements are checked and
    // placed the same way.
    const QByteArray bytes = ElementsToBytes(screen, elements);
    if (bytes.isEmpty())
        return {};
    return PasteElements(project, screen, ElementsFromBytes(bytes), TPasteStep::Duplicate);
}

QByteArray CutElements(TProject& project, TLCD& screen, const QList<TElement*>& elements)
{
    // The bytes are taken before the delete, while the elements still exist.
    QByteArray bytes = ElementsToBytes(screen, elements);
    if (bytes.isEmpty())
        return {};
    DeleteElements(project, screen, elements, QT_TRANSLATE_NOOP("TProject", "Cut 1 element"),
                   QT_TRANSLATE_NOOP("TProject", "Cut %1 elements"));
    return bytes;
}
