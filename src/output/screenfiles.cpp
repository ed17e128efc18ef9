/*
 * Builds and writes the files of one work screen. ScreenFiles draws everything from a PanelCopy of
 * the design, so the design itself is only read. It renders the copy's background once, for both
 * the 16-bit file and the BMP. It turns each bar's four segment pictures into 16-bit files laid on
 * the screen's colour, and packs each panel-drawn element into a fixed-size record of "01.elm".
 * Records and bar picture names share one running index over panel-drawn elements, so record N and
 * the files "iNN…" belong to the same bar.
 */
#include "output/screenfiles.h"

#include "base/atomicfile.h"
#include "model/cformat.h"
#include "model/render.h"
#include "base/terror.h"
#include "model/tlcd.h"
#include "base/bytes.h"
#include "base/urgb.h"
#include "output/outputfiles.h"

#include <QDir>

namespace {

// Record offsets.
constexpr qsizetype rKind = 0, rOrder = 1, rX = 2, rY = 4, rW = 6, rH = 8, rMaxVal = 10, rScaleW = 12,
                    rScaleH = 13, rRedPct = 14, rYellowPct = 15, rFore = 16, rBack = 18, rShowAsAxis = 21,
                    rAxisColor = 22, rAxisNum = 24, rLedMode = 25, rBlink = 26, rFormat = 28;

} // namespace

void WriteFileBytes(const QString& fileName, const QByteArray& bytes)
{
    WriteFileAtomic(fileName, bytes);
}

QByteArray ElementTableRecord(const TElement& e)
{
    TRecordWriter r(ElementTableRecordSize);
    r.U8(rKind, e.Kind);
    // The field is one unsigned byte, so a negative order number is stored as 0.
    r.U8(rOrder, e.OrderNo < 0 ? 0 : quint8(e.OrderNo));
    r.U16(rX, quint16(e.PanelX));
    r.U16(rY, quint16(e.PanelY));
    // For the kinds IsCellText accepts, the size comes from the text: 8 by 14 pixels per
    // character, times the scale. A 5-character text at ScaleW 2 and ScaleH 1 records 80 by 14;
    // other kinds record their panel size as it is.
    if (IsCellText(e.Kind)) {
        r.U16(rW, quint16(8 * e.ScaleW * e.Text.size()));
        r.U16(rH, quint16(14 * e.ScaleH));
    } else {
        r.U16(rW, quint16(e.PanelW));
        r.U16(rH, quint16(e.PanelH));
    }
    r.U16(rMaxVal, e.MaxVal);
    r.U8(rScaleW, e.ScaleW);
    r.U8(rScaleH, e.ScaleH);
    r.U8(rRedPct, e.RedPct);
    r.U8(rYellowPct, e.YellowPct);
    // An LED stores its on and off colours in the foreground and background fields; every other
    // kind stores its text and back colours there.
    r.U16(rFore, ColorTo16bit(e.Kind == ekLED ? e.OnColor : e.TextColor));
    r.U16(rBack, ColorTo16bit(e.Kind == ekLED ? e.OffColor : e.BackColor));
    r.U8(rShowAsAxis, e.ShowAsAxis ? 1 : 0);
    r.U16(rAxisColor, ColorTo16bit(e.AxisColor));
    r.U8(rAxisNum, e.AxisNum);
    r.U8(rLedMode, e.LedMode);
    r.U16(rBlink, e.BlinkInterval);
    // The field holds 15 bytes; a longer format is cut rather than spilling into the next record.
    r.Bytes(rFormat, e.Format, RecordFormatCapacity);
    return r.Bytes();
}

QByteArray ElementTable(const TLCD& screen)
{
    // The count is taken with the same IsPanelDrawn test that picks the records below, so the
    // header's count and the records that follow agree.
    int n = 0;
    for (const auto& e : screen.Elements())
        n += IsPanelDrawn(e->Kind);
    // Header: byte 0 is 1, byte 1 the landscape flag, bytes 2 and 4 the panel width and height,
    // byte 6 the count, bytes 7–8 the 16-bit background colour.
    TRecordWriter h(ElementTableHeaderSize);
    h.U8(0, 1);
    h.U8(1, screen.Landscape ? 1 : 0);
    h.U16(2, screen.PanelWidth);
    h.U16(4, screen.PanelHeight);
    h.U8(6, quint8(n));
    h.U16(7, ColorTo16bit(screen.BackgroundColor));
    QByteArray out = h.Bytes();
    for (const auto& e : screen.Elements())
        if (IsPanelDrawn(e->Kind))
            out += ElementTableRecord(*e);
    return out;
}

QString BarPictureName(int index, char segment)
{
    // Any letter other than 'B', 'R' or 'Y' gives "G"; index 3 with 'B' gives "i03Bkg.bin".
    const char* suffix = segment == 'B' ? "Bkg" : segment == 'R' ? "R" : segment == 'Y' ? "Y" : "G";
    return QString::asprintf("i%.2d%s.bin", index, suffix);
}

std::unique_ptr<TLCD> PanelCopy(const TLCD& design)
{
    auto copy = std::make_unique<TLCD>();
    copy->SetLandscape(design.Landscape);
    copy->BackgroundColor = design.BackgroundColor;
    copy->Background = design.Background;
    copy->BackgroundFile = design.BackgroundFile;
    copy->GridStep = design.GridStep;
    copy->Zoom = design.Zoom;
    // Each element is added anew and handed the design element's data, so the copy's elements are
    // not the design's objects.
    for (const auto& e : design.Elements())
        copy->AddElement(e->Kind, 0, 0)->SetData(e->Data());
    // Zoom first holds the design's value and is only then brought to 1.
    copy->SetZoom(1);
    // The records carry each DRO's width from its text, which follows its format as drawn.
    for (const auto& e : copy->Elements())
        if (e->Kind == ekDRO)
            e->SetText(DroText(e->Format, e->Value));
    return copy;
}

TOutputFiles ScreenFiles(const TLCD& design, const QString& folder, TDither dither)
{
    const QDir dir(folder);
    const std::unique_ptr<TLCD> copy = PanelCopy(design);
    TLCD& screen = *copy;

    TOutputFiles files;
    TRenderOptions options = BackgroundPictureOptions();
    options.Dither = dither;
    // One render serves both the 16-bit background and its BMP twin.
    const QImage background = RenderScreen(screen, options);
    files.push_back(TOutputFile::Picture16File(dir.filePath("01bkg.bin"), background));
    files.push_back(TOutputFile::BitmapFile(dir.filePath("01bkg.bmp"), background));

    QByteArray listing;
    // Counts only panel-drawn elements, matching the record order in ElementTable and the names
    // BarPictureName gives.
    int index = 0;
    for (const auto& owned : screen.Elements()) {
        const TElement& e = *owned;
        if (!IsPanelDrawn(e.Kind))
            continue;
        if (e.Kind == ekBar) {
            // The panel draws these over the screen: their transparency lies on its background colour.
            const QRgb beneath = ToQColor(screen.BackgroundColor).rgb();
            const auto file = [&](char segment, const QImage& picture) {
                files.push_back(TOutputFile::Picture16File(dir.filePath(BarPictureName(index, segment)),
                                                           OnColour(picture, beneath)));
            };
            file('R', e.RedPic);
            file('Y', e.YellowPic);
            file('G', e.GreenPic);
            file('B', e.BkgPic);
        }
        // One listing line per panel-drawn element, the kind number, a space, the format and CRLF:
        // kind 3 with format F gives "3 F\r\n".
        listing += QByteArray::number(e.Kind) + ' ' + e.Format + "\r\n";
        ++index;
    }
    files.push_back(TOutputFile::Raw(dir.filePath("01.elm"), ElementTable(screen)));

    // A read-only working folder only loses the listing.
    TOutputFile list = TOutputFile::Raw(QDir::current().absoluteFilePath(QStringLiteral("_a.txt")), listing);
    // Optional makes AddOutputFile ignore a TError from encoding or writing the listing.
    list.Optional = true;
    files.push_back(list);
    return files;
}

void WriteScreenFiles(const TLCD& screen, const QString& folder)
{
    // The pictures go to RGB565 with ScreenFiles' default dither, None.
    WriteOutputFiles(ScreenFiles(screen, folder));
}
