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
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "bmp");
        // The writer takes a drawn screen (32 bits, opaque) as it is, and writes 24 bits a pixel from
        // any picture; a 24-bit copy would be turned back into 32 bits inside it.
        const bool drawn = file.Picture.format() == QImage::Format_RGB32;
        if (!writer.write(drawn ? file.Picture : To24bit(file.Picture)))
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
