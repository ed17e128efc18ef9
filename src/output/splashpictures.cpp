#include "output/splashpictures.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

// The four-pixel white border both built-in screens have.
void DrawWhiteFrame(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, 240, 4);
    p.drawRect(0, 316, 240, 4);
    p.drawRect(0, 0, 4, 320);
    p.drawRect(236, 0, 4, 320);
}

} // namespace

QImage BuiltInSplashPicture()
{
    // A dark blue screen that lightens towards the bottom, a white frame and a large yellow "T".
    QImage img(DefaultSplashSize, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb row = qRgb(0, 0, 64 + y * 160 / img.height());
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line, line + img.width(), row);
    }
    QPainter p(&img);
    DrawWhiteFrame(p);
    p.setBrush(QColor(255, 208, 0));
    p.drawRect(60, 100, 120, 24);
    p.drawRect(108, 124, 24, 100);
    return img;
}

QImage BuiltInPowerFailPicture()
{
    // A dark red screen with a white frame and a yellow lightning bolt.
    QImage img(240, 320, QImage::Format_RGB32);
    img.fill(QColor(96, 0, 0));
    QPainter p(&img);
    DrawWhiteFrame(p);
    p.setBrush(QColor(255, 224, 0));
    const QPolygon bolt({QPoint(140, 60), QPoint(80, 170), QPoint(118, 170), QPoint(96, 260),
                         QPoint(164, 140), QPoint(124, 140), QPoint(150, 60)});
    p.drawPolygon(bolt);
    return img;
}

namespace {

// Seven segments in a 25 x 35 digit cell: top, upper right, lower right, bottom, lower left, upper
// left, middle.
constexpr QRect kSegments[7] = {{5, 3, 15, 4},  {18, 5, 4, 13}, {18, 17, 4, 13}, {5, 28, 15, 4},
                                {3, 17, 4, 13}, {3, 5, 4, 13},  {5, 15, 15, 4}};

void DrawDigit(QImage& img, int cellLeft, int digit)
{
    // Segment masks, bit i = kSegments[i].
    static constexpr quint8 kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    for (int s = 0; s < 7; ++s) {
        if (!(kDigits[digit] & (1 << s)))
            continue;
        const QRect r = kSegments[s].translated(cellLeft, 0);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                img.setPixel(x, y, qRgb(0, 0, 0));
    }
}

} // namespace

QImage ClockSamplePicture(ClockField field)
{
    QImage img(50, 35, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    const bool hours = field == ClockField::Hours;
    DrawDigit(img, 0, hours ? 1 : 0);
    DrawDigit(img, 25, hours ? 2 : 0);
    return img;
}

TColor PixelColor(const QImage& picture, int x, int y)
{
    const QRgb c = picture.pixel(x, y);
    return TColor(qRed(c)) | (TColor(qGreen(c)) << 8) | (TColor(qBlue(c)) << 16);
}
