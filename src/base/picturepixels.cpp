#include "base/picturepixels.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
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
    int Top() const { return (1 << Bits) - 1; }
    // The 8-bit value the panel shows for a level: the level's top bits repeated below it.
    int Widen(int level) const { return (level << (8 - Bits)) | (level >> (2 * Bits - 8)); }
    // The level whose widened value is nearest to an 8-bit value.
    int Nearest(int value) const { return (value * Top() + 127) / 255; }
    // The level for an 8-bit value under a Bayer threshold 0..63: the value's exact position
    // between two levels compared with the threshold's, (2t + 1) / 128.
    int Ordered(int value, int threshold) const
    {
        return (value * Top() * 128 + (2 * threshold + 1) * 255) / (255 * 128);
    }
};
constexpr TChannel Red{5}, Green{6}, Blue{5};

QRgb OrderedPixel(QRgb c, int px, int py)
{
    const int t = Bayer[size_t(py & 7)][size_t(px & 7)];
    return qRgb(Red.Widen(Red.Ordered(qRed(c), t)), Green.Widen(Green.Ordered(qGreen(c), t)),
                Blue.Widen(Blue.Ordered(qBlue(c), t)));
}

// The panel pixels of `area` (target pixels) in blocks of zoom x zoom counted from the target's
// origin; a block stands for its first pixel inside the area, and only blocks whose first pixel is a
// picture pixel (`covered`) are changed, in every picture pixel of the block.
// `origin` shifts the ordered thresholds: the target's pixel (0, 0) is the panel's pixel `origin`.
template <typename Covered>
void DitherBlocks(QImage& target, const QRect& area, int zoom, TDither mode, QPoint origin, Covered covered)
{
    if (mode == TDither::None || area.isEmpty())
        return;
    zoom = std::max(1, zoom);
    const int px0 = area.left() / zoom, px1 = area.right() / zoom;
    const int py0 = area.top() / zoom, py1 = area.bottom() / zoom;
    const int columns = px1 - px0 + 1;
    // Floyd-Steinberg errors in sixteenths, per channel, for this row and the next; one spare column
    // at each end so that the spreading needs no bounds test.
    std::vector<std::array<int, 3>> now(size_t(columns) + 2), next(size_t(columns) + 2);
    static constexpr TChannel channels[3] = {Red, Green, Blue};

    for (int py = py0; py <= py1; ++py) {
        const int y0 = std::max(py * zoom, area.top()), y1 = std::min(py * zoom + zoom - 1, area.bottom());
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
        for (int px = px0; px <= px1; ++px) {
            const int x0 = std::max(px * zoom, area.left()), x1 = std::min(px * zoom + zoom - 1, area.right());
            if (!covered(x0, y0))
                continue; // not the picture's: neither changed nor passing on any error
            const QRgb c = reinterpret_cast<const QRgb*>(target.constScanLine(y0))[x0];
            QRgb out;
            if (mode == TDither::Ordered) {
                out = OrderedPixel(c, px + origin.x(), py + origin.y());
            } else {
                const size_t i = size_t(px - px0) + 1;
                const int in[3] = {qRed(c), qGreen(c), qBlue(c)};
                int shown[3];
                for (int k = 0; k < 3; ++k) {
                    const int wanted = std::clamp(in[k] + (now[i][size_t(k)] + 8) / 16, 0, 255);
                    shown[k] = channels[k].Widen(channels[k].Nearest(wanted));
                    const int e = wanted - shown[k];
                    now[i + 1][size_t(k)] += 7 * e;
                    next[i - 1][size_t(k)] += 3 * e;
                    next[i][size_t(k)] += 5 * e;
                    next[i + 1][size_t(k)] += e;
                }
                out = qRgb(shown[0], shown[1], shown[2]);
            }
            for (int y = y0; y <= y1; ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
                for (int x = x0; x <= x1; ++x)
                    if (covered(x, y))
                        line[x] = out;
            }
        }
        std::swap(now, next);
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
    QImage target = picture.convertToFormat(QImage::Format_RGB32);
    if (target.isNull())
        return target;
    DitherBlocks(target, target.rect(), 1, mode, origin, [](int, int) { return true; });
    return target.convertToFormat(QImage::Format_RGB888);
}

void DrawPicture(QImage& target, const QRect& rect, const QRect& clip, const QImage& picture, TDither mode,
                 int zoom)
{
    const QRect area = rect.intersected(clip).intersected(target.rect());
    if (picture.isNull() || area.isEmpty())
        return;
    // The stretch is QPainter's, as for every other picture the renderer draws; Source mode makes it a
    // plain copy of the premultiplied pixels, so that the blend below is ours alone.
    QImage layer(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    {
        QPainter p(&layer);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(layer.rect(), picture.hasAlphaChannel() ? Premultiplied(picture) : picture);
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
    DitherBlocks(target, area, zoom, mode, QPoint(), [&](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb*>(layer.constScanLine(y - rect.top()))[x - rect.left()]) != 0;
    });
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
