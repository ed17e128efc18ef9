/*
 * Converts between the designer's colours, Qt pictures and the panel's RGB565 pixels, and writes
 * 16-bit image files. Pictures go to 24-bit RGB888 with To24bit, then to an RGB565 array with
 * BitmapTo16bitArray, then to little-endian bytes written in one step by Save16bitArray.
 * SavePicture16 runs that chain. The reverse path goes from bytes (Pixels16FromBytes) through an
 * array to a picture (PictureFrom16bitArray). PanelColours gives a picture the colours the panel
 * would show without changing its size.
 */
#include "base/urgb.h"

#include "base/atomicfile.h"
#include "base/syscolors.h"
#include "base/terror.h"

#include <QCoreApplication>
#include <QtEndian>

quint16 ColorTo16bit(TColor color)
{
    // TColor holds 0x00BBGGRR, so the low byte is red. For example, pure red 0x000000FF packs to
    // Rgb565(255, 0, 0) = 31 << 11 = 0xF800.
    const TColor rgb = ResolveColor(color);
    return Rgb565(quint8(rgb), quint8(rgb >> 8), quint8(rgb >> 16));
}

QImage PanelColours(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Converting first gives every pixel a 32-bit QRgb, whatever the source format, so the loop
    // can rewrite pixels in place.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = Rgb565ToRgb(Rgb565(quint8(qRed(line[x])), quint8(qGreen(line[x])), quint8(qBlue(line[x]))));
    }
    return out;
}

T16bitArray Pixels16FromBytes(QByteArrayView bytes)
{
    // Integer division drops an odd last byte. The bytes 00 F8 give the one pixel 0xF800.
    T16bitArray pixels(bytes.size() / 2);
    const auto* b = reinterpret_cast<const uchar*>(bytes.data());
    for (qsizetype i = 0; i < pixels.size(); ++i)
        pixels[i] = quint16(b[2 * i] | (b[2 * i + 1] << 8));
    return pixels;
}

QImage PictureFrom16bitArray(const T16bitArray& pixels, int width, int height)
{
    // The 64-bit product keeps a large width times height from overflowing int before it is
    // compared.
    if (width <= 0 || height <= 0 || qint64(width) * height != pixels.size())
        return {};
    QImage picture(width, height, QImage::Format_RGB888);
    // QImage returns a null image when it cannot allocate the memory; that is reported rather than
    // returned as a null picture.
    if (picture.isNull())
        throw TError(QCoreApplication::translate("output", "Not enough memory for a %1 x %2 picture")
                         .arg(width)
                         .arg(height));
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        // Rows of the array are packed with no padding, unlike the scan lines of a QImage, which
        // are reached one by one through scanLine.
        const quint16* row = pixels.constData() + qsizetype(y) * width;
        for (int x = 0; x < width; ++x) {
            const QRgb c = Rgb565ToRgb(row[x]);
            // Format_RGB888 stores each pixel as the bytes red, green, blue in that order.
            line[3 * x] = uchar(qRed(c));
            line[3 * x + 1] = uchar(qGreen(c));
            line[3 * x + 2] = uchar(qBlue(c));
        }
    }
    return picture;
}

QImage To24bit(const QImage& picture)
{
    if (picture.isNull() || picture.format() == QImage::Format_RGB888)
        return picture;
    return picture.convertToFormat(QImage::Format_RGB888);
}

void BitmapTo16bitArray(const QImage& picture, T16bitArray& array)
{
    if (picture.isNull()) {
        array.clear();
        return;
    }
    // Any format other than RGB888 returns without touching the array; SavePicture16 passes its
    // picture through To24bit first for this reason.
    if (picture.format() != QImage::Format_RGB888)
        return;
    const int width = picture.width();
    const int height = picture.height();
    array.resize(qsizetype(width) * height);
    quint16* out = array.data();
    for (int y = 0; y < height; ++y) {
        const uchar* in = picture.constScanLine(y);
        for (int x = 0; x < width; ++x, in += 3)
            *out++ = Rgb565(in[0], in[1], in[2]);
    }
}

QByteArray Bytes16bitArray(const T16bitArray& array)
{
    QByteArray bytes(array.size() * 2, Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(bytes.data());
    for (qsizetype i = 0; i < array.size(); ++i)
        qToLittleEndian<quint16>(array[i], out + 2 * i);
    return bytes;
}

bool Save16bitArray(const T16bitArray& array, const QString& fileName)
{
    WriteFileAtomic(fileName, Bytes16bitArray(array));
    return true;
}

void SavePicture16(const QImage& picture, const QString& fileName)
{
    T16bitArray pixels;
    BitmapTo16bitArray(To24bit(picture), pixels);
    Save16bitArray(pixels, fileName);
}
