#include "output/outputfiles.h"

#include "base/atomicfile.h"
#include "base/terror.h"
#include "base/urgb.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <limits>

TOutputFile TOutputFile::Raw(const QString& path, const QByteArray& bytes)
{
    TOutputFile f;
    f.Path = path;
    f.Bytes = bytes;
    return f;
}

TOutputFile TOutputFile::Picture16File(const QString& path, const QImage& picture)
{
    TOutputFile f;
    f.Path = path;
    f.Kind = TKind::Picture16;
    f.Picture = picture;
    return f;
}

TOutputFile TOutputFile::BitmapFile(const QString& path, const QImage& picture)
{
    TOutputFile f;
    f.Path = path;
    f.Kind = TKind::Bitmap;
    f.Picture = picture;
    return f;
}

TOutputFile TOutputFile::CopyOf(const QString& source, const QString& path)
{
    TOutputFile f;
    f.Path = path;
    f.Kind = TKind::Copy;
    f.Source = source;
    return f;
}

namespace {

// A picture as the panel's 16-bit file. A drawn screen (32 bits, opaque) goes to RGB565 in one pass
// over its pixels; the way through a 24-bit copy and an array of values, which every other picture
// takes, gives the same bytes and was most of Generate's work.
QByteArray Picture16Bytes(const QImage& picture)
{
    if (picture.format() != QImage::Format_RGB32) {
        T16bitArray pixels;
        BitmapTo16bitArray(To24bit(picture), pixels);
        return Bytes16bitArray(pixels);
    }
    const int width = picture.width();
    const int height = picture.height();
    QByteArray bytes(qsizetype(width) * height * 2, Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(bytes.data());
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x, out += 2)
            qToLittleEndian<quint16>(Rgb565(quint8(qRed(row[x])), quint8(qGreen(row[x])), quint8(qBlue(row[x]))), out);
    }
    return bytes;
}

// A picture as a 24-bit BMP, byte for byte as Qt's BMP writer makes it (file and info headers, no
// colour table, rows bottom-up in blue-green-red padded with zeros to 4 bytes), without the writer:
// finding it loads every image plug-in, a tenth of a whole tarvolt-cli generate. Empty for a null
// picture and one too large for the format.
QByteArray BitmapBytes(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Qt's writer takes 32-bit opaque pictures as they are and brings a 24-bit one to them first.
    const QImage image = picture.format() == QImage::Format_RGB32
                             ? picture
                             : To24bit(picture).convertToFormat(QImage::Format_RGB32);
    const qint64 width = image.width(), height = image.height();
    const qint64 rowBytes = (width * 24 + 31) / 32 * 4;
    constexpr qint64 HeaderBytes = 14 + 40;
    if (HeaderBytes + rowBytes * height > std::numeric_limits<qint32>::max())
        return {};
    QByteArray bytes(HeaderBytes + rowBytes * height, '\0');
    uchar* out = reinterpret_cast<uchar*>(bytes.data());
    const auto u32 = [&](qint64 at, qint64 value) { qToLittleEndian<quint32>(quint32(value), out + at); };
    const auto u16 = [&](qint64 at, int value) { qToLittleEndian<quint16>(quint16(value), out + at); };
    out[0] = 'B';
    out[1] = 'M';
    u32(2, bytes.size());
    u32(10, HeaderBytes);
    u32(14, 40);
    u32(18, width);
    u32(22, height);
    u16(26, 1);  // planes
    u16(28, 24); // bits per pixel
    u32(34, rowBytes * height);
    u32(38, image.dotsPerMeterX()); // never 0 in a QImage, where the writer would put 72 dpi
    u32(42, image.dotsPerMeterY());
    uchar* row = out + HeaderBytes;
    for (qint64 y = height - 1; y >= 0; --y, row += rowBytes) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
        uchar* b = row;
        for (qint64 x = 0; x < width; ++x) {
            *b++ = uchar(qBlue(in[x]));
            *b++ = uchar(qGreen(in[x]));
            *b++ = uchar(qRed(in[x]));
        }
    }
    return bytes;
}

} // namespace

QByteArray EncodedOutputFile(const TOutputFile& file)
{
    switch (file.Kind) {
    case TOutputFile::TKind::Bytes:
        return file.Bytes;
    case TOutputFile::TKind::Copy: {
        QFile source(file.Source);
        return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    }
    case TOutputFile::TKind::Picture16:
        return Picture16Bytes(file.Picture);
    case TOutputFile::TKind::Bitmap: {
        QByteArray bmp = BitmapBytes(file.Picture);
        if (!bmp.isEmpty())
            return bmp;
        // What cannot be a BMP is refused in Qt's writer's words.
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "bmp");
        if (!writer.write(file.Picture))
            throw TError(QCoreApplication::translate("output", "Cannot create file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(file.Path), writer.errorString()));
        return bmp;
    }
    }
    return {};
}

void AddOutputFile(TFileSet& set, const TOutputFile& file)
{
    if (file.Kind == TOutputFile::TKind::Copy) {
        // The digit files are the firmware's; a missing one is left out, as it always was.
        set.Copy(file.Source, file.Path);
        return;
    }
    if (file.Optional) {
        try {
            set.WriteIfPossible(file.Path, EncodedOutputFile(file));
        } catch (const TError&) {
        }
        return;
    }
    set.Write(file.Path, EncodedOutputFile(file));
}

void WriteOutputFiles(const TOutputFiles& files)
{
    TFileSet set;
    for (const TOutputFile& file : files)
        AddOutputFile(set, file);
    set.Commit();
}
