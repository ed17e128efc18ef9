#include "base/picturepixels.h"

#include "base/picturefile.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The classic 8 x 8 Bayer matrix: every aligned 8 x 8 block holds each threshold once, so a flat
// area keeps its average colour.
constexpr std::array<std::array<quint8, 8>, 8> Bayer = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// One channel of RGB565: its number of bits, 5 or 6.
struct TChannel
{
    int Bits;
    constexpr int Top() const { return (1 << Bits) - 1; }
    // The 8-bit value the panel shows for a level: the level's top bits repeated below it.
    constexpr int Widen(int level) const { return (level << (8 - Bits)) | (level >> (2 * Bits - 8)); }
    // The level whose widened value is nearest to an 8-bit value.
    constexpr int Nearest(int value) const { return (value * Top() + 127) / 255; }
    // The level for an 8-bit value under a Bayer threshold 0..63: the value's exact position
    // between two levels compared with the threshold's, (2t + 1) / 128.
    int Ordered(int value, int threshold) const
    {
        return (value * Top() * 128 + (2 * threshold + 1) * 255) / (255 * 128);
    }
};

// What each 8-bit value becomes under each Bayer threshold, as the widened value the panel shows: [0]
// for the 5-bit channels (red, blue), [1] for the 6-bit one (green). Worked out once; a pixel is
// then three look-ups.
struct TDitherTables
{
    quint8 Ordered[2][64][256];
};

// For a wanted value w (an 8-bit value plus the error spread to it, WantedMin .. WantedMax), at
// Diffusion[k][w - WantedMin] (k: 0 for 5 bits, 1 for 6): what the panel shows for it, clamped to
// 0..255 first, and what is left over. One look-up keeps the pixel-to-pixel chain short; made by the
// compiler, so the loop spends no time on it.
constexpr int WantedMin = -128, WantedMax = 383;
struct alignas(2) TDiffused
{
    quint8 Shown;
    qint8 Left;
};
using TDiffusionTable = std::array<std::array<TDiffused, WantedMax - WantedMin + 1>, 2>;
constexpr TDiffusionTable DiffusionTable()
{
    TDiffusionTable table{};
    for (int k = 0; k < 2; ++k) {
        const TChannel c{k == 0 ? 5 : 6};
        for (int w = WantedMin; w <= WantedMax; ++w) {
            const int clamped = std::clamp(w, 0, 255);
            const int shown = c.Widen(c.Nearest(clamped));
            table[size_t(k)][size_t(w - WantedMin)] = {quint8(shown), qint8(clamped - shown)};
        }
    }
    return table;
}
alignas(64) constexpr TDiffusionTable Diffusion = DiffusionTable();

const TDitherTables& Tables()
{
    static const TDitherTables* tables = [] {
        auto* t = new TDitherTables;
        for (int k = 0; k < 2; ++k) {
            const TChannel c{k == 0 ? 5 : 6};
            for (int v = 0; v < 256; ++v)
                for (int threshold = 0; threshold < 64; ++threshold)
                    t->Ordered[k][threshold][v] = quint8(c.Widen(c.Ordered(v, threshold)));
        }
        return t;
    }();
    return *tables;
}

// One row of panel pixels at a time, in place: `Stride` bytes a pixel with its red, green and blue
// bytes at R, G and B. Floyd-Steinberg keeps the errors spread to the next row (sixteenths plus the
// 8 that rounds them, three a column, a spare column at each end) from one row to the next.
class TRowDitherer
{
  public:
    TRowDitherer(TDither mode, int columns, QPoint origin)
        : mode_(mode), origin_(origin), now_(3 * size_t(columns + 2), 8), next_(now_.size(), 8)
    {}

    // Row `y` of `count` pixels from column 0 (panel coordinates, before the origin is added);
    // pixels for which covered(i) is false are left as they are and pass no error on.
    template <int Stride, int R, int G, int B, typename Covered>
    void Row(uchar* pixels, int count, int y, Covered covered)
    {
        const TDitherTables& t = Tables();
        if (mode_ == TDither::Ordered) {
            const auto& bayer = Bayer[size_t((y + origin_.y()) & 7)];
            for (int i = 0; i < count; ++i) {
                if (!covered(i))
                    continue;
                uchar* p = pixels + size_t(i) * Stride;
                const int threshold = bayer[size_t((i + origin_.x()) & 7)];
                p[R] = t.Ordered[0][threshold][p[R]];
                p[G] = t.Ordered[1][threshold][p[G]];
                p[B] = t.Ordered[0][threshold][p[B]];
            }
            return;
        }
        // Of a pixel's error e (in sixteenths) 7e goes to the pixel to the right and 3e, 5e and e to
        // the row below, left to right. An entry of the row below is complete once the pixel after
        // the one above it is done: it is written then, once, from the last three errors, which stay
        // in registers (as wide as addresses, so that they index the table as they are), with the 8
        // that rounds it added. A pixel left as it is has no error.
        using W = std::ptrdiff_t;
        const int* const above = now_.data() + 3; // column i at above[3 * i]
        int* const below = next_.data() + 3;      // the spare column -1 at below[-3]
        W a0 = 0, a1 = 0, a2 = 0;                 // the errors of the pixel one to the left
        W b0 = 0, b1 = 0, b2 = 0;                 // and two to the left
        for (int i = 0; i < count; ++i) {
            uchar* const p = pixels + size_t(i) * Stride;
            const int* const from = above + 3 * i;
            int* const to = below + 3 * (i - 1);
            W e0 = 0, e1 = 0, e2 = 0;
            if (covered(i)) {
                // The error left over is at most half a level (4), so what is spread stays small
                // and the wanted value within the table's range.
                const TDiffused& d0 = Diffusion[0][size_t(((16 * W(p[R]) + from[0] + 7 * a0) >> 4) - WantedMin)];
                const TDiffused& d1 = Diffusion[1][size_t(((16 * W(p[G]) + from[1] + 7 * a1) >> 4) - WantedMin)];
                const TDiffused& d2 = Diffusion[0][size_t(((16 * W(p[B]) + from[2] + 7 * a2) >> 4) - WantedMin)];
                p[R] = d0.Shown, p[G] = d1.Shown, p[B] = d2.Shown;
                e0 = d0.Left, e1 = d1.Left, e2 = d2.Left;
            }
            to[0] = int(3 * e0 + 5 * a0 + b0 + 8);
            to[1] = int(3 * e1 + 5 * a1 + b1 + 8);
            to[2] = int(3 * e2 + 5 * a2 + b2 + 8);
            b0 = a0, b1 = a1, b2 = a2;
            a0 = e0, a1 = e1, a2 = e2;
        }
        int* const last = below + 3 * (count - 1);
        last[0] = int(5 * a0 + b0 + 8);
        last[1] = int(5 * a1 + b1 + 8);
        last[2] = int(5 * a2 + b2 + 8);
        std::swap(now_, next_);
    }

  private:
    TDither mode_;
    QPoint origin_;
    std::vector<int> now_, next_;
};

// QRgb in memory: blue, green, red, alpha on a little-endian machine.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr int Rgb32R = 2, Rgb32G = 1, Rgb32B = 0;
#else
constexpr int Rgb32R = 1, Rgb32G = 2, Rgb32B = 3;
#endif

// The panel pixels of `area` (target pixels) in blocks of zoom x zoom counted from the target's
// origin; a block stands for its first pixel inside the area, and only blocks whose first pixel is a
// picture pixel (`covered`) are changed, in every picture pixel of the block.
template <typename Covered>
void DitherBlocks(QImage& target, const QRect& area, int zoom, TDither mode, Covered covered)
{
    if (mode == TDither::None || area.isEmpty())
        return;
    zoom = std::max(1, zoom);
    const int px0 = area.left() / zoom, px1 = area.right() / zoom;
    const int py0 = area.top() / zoom, py1 = area.bottom() / zoom;
    const int columns = px1 - px0 + 1;
    TRowDitherer ditherer(mode, columns, QPoint(px0, 0));
    if (zoom == 1) { // a panel pixel is a target pixel: in place
        for (int y = area.top(); y <= area.bottom(); ++y)
            ditherer.Row<4, Rgb32R, Rgb32G, Rgb32B>(target.scanLine(y) + 4 * size_t(area.left()), columns, y,
                                                   [&](int i) { return covered(area.left() + i, y); });
        return;
    }
    std::vector<QRgb> row(static_cast<size_t>(columns));
    std::vector<char> picture(static_cast<size_t>(columns));
    for (int py = py0; py <= py1; ++py) {
        const int y0 = std::max(py * zoom, area.top()), y1 = std::min(py * zoom + zoom - 1, area.bottom());
        const QRgb* first = reinterpret_cast<const QRgb*>(target.constScanLine(y0));
        for (int i = 0; i < columns; ++i) {
            const int x0 = std::max((px0 + i) * zoom, area.left());
            row[size_t(i)] = first[x0];
            picture[size_t(i)] = covered(x0, y0);
        }
        ditherer.Row<4, Rgb32R, Rgb32G, Rgb32B>(reinterpret_cast<uchar*>(row.data()), columns, py,
                                               [&](int i) { return picture[size_t(i)] != 0; });
        for (int y = y0; y <= y1; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int i = 0; i < columns; ++i) {
                if (!picture[size_t(i)])
                    continue;
                const int x0 = std::max((px0 + i) * zoom, area.left());
                const int x1 = std::min((px0 + i) * zoom + zoom - 1, area.right());
                for (int x = x0; x <= x1; ++x)
                    if (covered(x, y))
                        line[x] = row[size_t(i)];
            }
        }
    }
}

// The picture premultiplied by its alpha, rounded, as QPainter's Source mode then copies it.
QImage Premultiplied(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(in[x]);
            o[x] = qRgba((qRed(in[x]) * a + 127) / 255, (qGreen(in[x]) * a + 127) / 255,
                         (qBlue(in[x]) * a + 127) / 255, a);
        }
    }
    return out;
}

} // namespace

QString DitherName(TDither mode)
{
    switch (mode) {
    case TDither::Ordered:
        return QStringLiteral("ordered");
    case TDither::Diffusion:
        return QStringLiteral("diffusion");
    case TDither::None:
        break;
    }
    return QStringLiteral("none");
}

QStringList DitherNames()
{
    return {DitherName(TDither::None), DitherName(TDither::Ordered), DitherName(TDither::Diffusion)};
}

std::optional<TDither> DitherFromName(const QString& name)
{
    for (const TDither mode : {TDither::None, TDither::Ordered, TDither::Diffusion})
        if (name.compare(DitherName(mode), Qt::CaseInsensitive) == 0)
            return mode;
    return std::nullopt;
}

TDither DitherFromByte(quint8 value)
{
    return value <= quint8(TDither::Diffusion) ? TDither(value) : TDither::None;
}

QImage OnColour(const QImage& picture, QRgb beneath)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return picture;
    QImage target(picture.size(), QImage::Format_RGB32);
    if (target.isNull())
        return target;
    target.fill(beneath | 0xFF000000u);
    DrawPicture(target, target.rect(), target.rect(), picture, TDither::None, 1);
    return target.convertToFormat(QImage::Format_RGB888);
}

QImage Dithered(const QImage& picture, TDither mode, QPoint origin)
{
    if (mode == TDither::None || picture.isNull())
        return picture;
    QImage target = picture.convertToFormat(QImage::Format_RGB888);
    if (target.isNull())
        return target;
    TRowDitherer ditherer(mode, target.width(), origin);
    for (int y = 0; y < target.height(); ++y)
        ditherer.Row<3, 0, 1, 2>(target.scanLine(y), target.width(), y, [](int) { return true; });
    return target;
}

void DrawPicture(QImage& target, const QRect& rect, const QRect& clip, const QImage& picture, TDither mode,
                 int zoom)
{
    const QRect area = rect.intersected(clip).intersected(target.rect());
    if (picture.isNull() || area.isEmpty())
        return;
    // The stretch is QPainter's, as for every other picture the renderer draws. An opaque picture is
    // drawn straight into the area; a transparent one is stretched in Source mode (a plain copy of its
    // premultiplied pixels), so that the blend below is ours alone.
    if (!picture.hasAlphaChannel()) {
        {
            QPainter p(&target);
            p.setClipRect(area);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(rect, picture);
        }
        DitherBlocks(target, area, zoom, mode, [](int, int) { return true; });
        return;
    }
    QImage layer(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    {
        QPainter p(&layer);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(layer.rect(), Premultiplied(picture));
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y - rect.top())) - rect.left();
        QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb s = in[x];
            const int a = qAlpha(s);
            if (a == 255) {
                line[x] = s;
            } else if (a != 0) {
                const QRgb d = line[x];
                const int keep = 255 - a;
                line[x] = qRgb(qRed(s) + (qRed(d) * keep + 127) / 255, qGreen(s) + (qGreen(d) * keep + 127) / 255,
                               qBlue(s) + (qBlue(d) * keep + 127) / 255);
            }
        }
    }
    DitherBlocks(target, area, zoom, mode, [&](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb*>(layer.constScanLine(y - rect.top()))[x - rect.left()]) != 0;
    });
}

QImage ScreenPicture(const QImage& picture, QSize size, TDither dither, QRgb beneath)
{
    return Dithered(ScaledCopy(OnColour(picture, beneath), size.width(), size.height()), dither);
}

double BandingError(const QImage& source, const QImage& shown, int box)
{
    if (source.size() != shown.size() || source.isNull() || box <= 0)
        return -1;
    const QImage a = source.convertToFormat(QImage::Format_RGB32), b = shown.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    qint64 count = 0;
    for (int by = 0; by + box <= a.height(); by += box)
        for (int bx = 0; bx + box <= a.width(); bx += box) {
            qint64 sum[3] = {0, 0, 0};
            for (int y = by; y < by + box; ++y) {
                const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = bx; x < bx + box; ++x) {
                    sum[0] += qRed(pa[x]) - qRed(pb[x]);
                    sum[1] += qGreen(pa[x]) - qGreen(pb[x]);
                    sum[2] += qBlue(pa[x]) - qBlue(pb[x]);
                }
            }
            for (const qint64 s : sum)
                total += std::abs(double(s)) / (box * box);
            count += 3;
        }
    return count == 0 ? 0.0 : total / double(count);
}

QImage ScaledCopy(const QImage& source, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    if (source.isNull()) {
        QImage blank(width, height, QImage::Format_RGB888);
        if (blank.isNull())
            RefusePictureMemory(width, height);
        blank.fill(Qt::white);
        return blank;
    }
    // Sub-byte formats are widened so that every pixel is a whole number of bytes.
    const QImage src = source.depth() < 8 ? source.convertToFormat(QImage::Format_RGB888) : source;
    if (src.width() == width && src.height() == height)
        return src.copy();

    QImage result(width, height, src.format());
    if (result.isNull())
        RefusePictureMemory(width, height);
    result.setColorTable(src.colorTable());
    const int bytesPerPixel = src.depth() / 8;
    const qint64 srcW = src.width();
    const qint64 srcH = src.height();
    // Each destination pixel takes the source pixel under its centre.
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = int((2 * x + 1) * srcW / (2 * qint64(width)));
    for (int y = 0; y < height; ++y) {
        const int sy = int((2 * y + 1) * srcH / (2 * qint64(height)));
        const uchar* in = src.constScanLine(sy);
        uchar* out = result.scanLine(y);
        for (int x = 0; x < width; ++x, out += bytesPerPixel)
            std::memcpy(out, in + columns[size_t(x)] * bytesPerPixel, size_t(bytesPerPixel));
    }
    return result;
}
