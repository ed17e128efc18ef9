#include "base/picturefile.h"

#include "base/pictureformat.h"
#include "base/regularfile.h"
#include "base/terror.h"
#include "base/urgb.h"

#include <QCoreApplication>
#include <QtNumeric>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <memory>

namespace {

// A JPEG file larger than the raw pixels of the largest picture is refused before it is read: no
// real JPEG is larger than its own uncompressed pixels.
constexpr qint64 MaxJpegFileBytes = 3 * MaxPicturePixels;
// The largest BMP within the pixel cap: 32 bits a pixel, plus its headers and colour table, plus
// room for a gap before the pixels.
constexpr qint64 MaxBmpFileBytes = 4 * MaxPicturePixels + (1 << 20);

[[noreturn]] void RefuseTooLarge(qint64 width, qint64 height)
{
    throw TPictureTooLarge(
        QCoreApplication::translate("output", "Picture is too large: %1 x %2 pixels (at most %3 pixels)")
            .arg(width)
            .arg(height)
            .arg(MaxPicturePixels));
}

// The sides come from the files' headers (a PNG's are 32-bit each): a product that overflows is too
// large too.
bool TooLarge(qint64 width, qint64 height)
{
    qint64 pixels = 0;
    return qMulOverflow(width, height, &pixels) || pixels > MaxPicturePixels;
}

// ---- JPEG -------------------------------------------------------------------------------------------

struct TJpegErrorManager
{
    jpeg_error_mgr Pub; // first, so that the library's pointer is also ours
    std::jmp_buf Jump;
    char Warning[JMSG_LENGTH_MAX]; // the decoder's first warning, empty when there was none
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<TJpegErrorManager*>(cinfo->err)->Jump, 1);
}

// Warnings (extraneous bytes, a premature end filled in by the decoder) are not failures; the first
// is kept for the caller, nothing is printed. Levels above -1 are trace messages.
void JpegEmitMessage(j_common_ptr cinfo, int level)
{
    auto* error = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
    if (level == -1 && error->Warning[0] == '\0')
        (*cinfo->err->format_message)(cinfo, error->Warning);
}
void JpegOutputMessage(j_common_ptr) {}

enum class TJpegStatus { Ok, DecoderError, TooLarge, NoMemory };

// Everything the decoder touches lives here, outside the frame that calls setjmp, so that nothing it
// changes is lost when an error jumps back.
struct TJpegJob
{
    const unsigned char* Data;
    unsigned long Size;

    jpeg_decompress_struct Info;
    TJpegErrorManager Error;

    TJpegStatus Status;
    int ErrorCode;            // the library's message code when Status is DecoderError
    JDIMENSION Width, Height; // the image's size (also set when it is too large)
    int Components;           // 1 grey, 3 RGB, 4 CMYK
    bool InvertedCmyk;        // CMYK stored inverted, as Adobe applications write it
    int Orientation;          // the Exif orientation, 1 (upright, also when absent) to 8
    unsigned char* Pixels;    // malloc'ed, Width * Components bytes a row, top row first
};

// The orientation tag of an APP1 Exif block: 1 (stored upright) to 8; 1 when there is none or the
// block is damaged. Phone cameras store the sensor's rows and name the turn that shows them upright.
int ExifOrientation(const unsigned char* data, unsigned int size)
{
    static const unsigned char exifId[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (size < 6 + 8 || std::memcmp(data, exifId, 6) != 0)
        return 1;
    const unsigned char* tiff = data + 6;
    const unsigned int tiffSize = size - 6;
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        little = true;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        little = false;
    else
        return 1;
    auto u16 = [&](unsigned int at) {
        return little ? unsigned(tiff[at] | tiff[at + 1] << 8) : unsigned(tiff[at] << 8 | tiff[at + 1]);
    };
    auto u32 = [&](unsigned int at) {
        return little ? quint32(u16(at) | quint32(u16(at + 2)) << 16) : quint32(u16(at) << 16 | u16(at + 2));
    };
    if (u16(2) != 42)
        return 1;
    const quint32 ifd = u32(4);
    if (ifd > tiffSize - 2)
        return 1;
    const unsigned int count = u16(ifd);
    for (unsigned int i = 0; i < count; ++i) {
        const quint64 entry = quint64(ifd) + 2 + 12ull * i;
        if (entry + 12 > tiffSize)
            return 1;
        const unsigned int at = unsigned(entry);
        if (u16(at) != 0x0112)
            continue;
        // SHORT (type 3), one value, held in the first two bytes of the value field
        if (u16(at + 2) != 3 || u32(at + 4) != 1)
            return 1;
        const unsigned int value = u16(at + 8);
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

// Decodes job->Data into job->Pixels. Plain C on purpose: no object with a destructor lives between
// setjmp and the decoder calls, so the error jump skips no clean-up. On failure Pixels is null.
void DecodeJpeg(TJpegJob* job)
{
    job->Status = TJpegStatus::DecoderError;
    job->ErrorCode = 0;
    job->Pixels = nullptr;
    job->Error.Warning[0] = '\0';
    job->Info.err = jpeg_std_error(&job->Error.Pub);
    job->Error.Pub.error_exit = JpegErrorExit;
    job->Error.Pub.emit_message = JpegEmitMessage;
    job->Error.Pub.output_message = JpegOutputMessage;

    if (setjmp(job->Error.Jump)) {
        job->Status = TJpegStatus::DecoderError;
        job->ErrorCode = job->Error.Pub.msg_code;
        std::free(job->Pixels);
        job->Pixels = nullptr;
        jpeg_destroy_decompress(&job->Info);
        return;
    }

    jpeg_create_decompress(&job->Info);
    jpeg_mem_src(&job->Info, job->Data, job->Size);
    jpeg_save_markers(&job->Info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&job->Info, TRUE);
    job->Orientation = 1;
    for (jpeg_saved_marker_ptr m = job->Info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && (job->Orientation = ExifOrientation(m->data, m->data_length)) != 1)
            break;

    job->Width = job->Info.image_width;
    job->Height = job->Info.image_height;
    if (TooLarge(job->Width, job->Height)) {
        job->Status = TJpegStatus::TooLarge;
        jpeg_destroy_decompress(&job->Info);
        return;
    }

    job->InvertedCmyk = false;
    switch (job->Info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        job->Info.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        // The decoder cannot give RGB from these; take CMYK and convert it afterwards.
        job->Info.out_color_space = JCS_CMYK;
        job->InvertedCmyk = job->Info.saw_Adobe_marker;
        break;
    default:
        job->Info.out_color_space = JCS_RGB;
        break;
    }

    jpeg_start_decompress(&job->Info);
    job->Width = job->Info.output_width;
    job->Height = job->Info.output_height;
    job->Components = job->Info.output_components;

    const size_t rowBytes = size_t(job->Width) * size_t(job->Components);
    job->Pixels = static_cast<unsigned char*>(std::malloc(rowBytes * job->Height));
    if (!job->Pixels) {
        job->Status = TJpegStatus::NoMemory;
        jpeg_destroy_decompress(&job->Info);
        return;
    }
    while (job->Info.output_scanline < job->Info.output_height) {
        JSAMPROW row = job->Pixels + rowBytes * job->Info.output_scanline;
        if (jpeg_read_scanlines(&job->Info, &row, 1) != 1)
            break; // cannot happen with an in-memory source; never loop forever if it does
    }
    jpeg_finish_decompress(&job->Info);
    jpeg_destroy_decompress(&job->Info);
    job->Status = TJpegStatus::Ok;
}

// The picture turned and mirrored as an Exif orientation (2 to 8) says it is to be shown; 5 to 8
// exchange width and height. Pixels are moved, never blended.
QImage Upright(const QImage& stored, int orientation)
{
    const int w = stored.width(), h = stored.height();
    const bool turned = orientation >= 5;
    QImage upright(turned ? h : w, turned ? w : h, QImage::Format_RGB888);
    if (upright.isNull())
        RefusePictureMemory(w, h);
    for (int y = 0; y < upright.height(); ++y) {
        uchar* out = upright.scanLine(y);
        for (int x = 0; x < upright.width(); ++x, out += 3) {
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            default: break;
            }
            const uchar* in = stored.constScanLine(sy) + 3 * sx;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return upright;
}

QImage LoadJpeg(const QString& fileName, QStringList* warnings)
{
    const QByteArray data =
        ReadRegularFile(fileName, MaxJpegFileBytes,
                        QCoreApplication::translate("output", "JPEG file \"%1\" is too large")
                            .arg(QDir::toNativeSeparators(fileName)));

    auto job = std::make_unique<TJpegJob>();
    job->Data = reinterpret_cast<const unsigned char*>(data.constData());
    job->Size = static_cast<unsigned long>(data.size());
    DecodeJpeg(job.get());
    const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(job->Pixels, &std::free);

    switch (job->Status) {
    case TJpegStatus::Ok:
        break;
    case TJpegStatus::DecoderError:
        throw TError(QString::asprintf("JPEG error #%d", job->ErrorCode));
    case TJpegStatus::TooLarge:
        RefuseTooLarge(job->Width, job->Height);
    case TJpegStatus::NoMemory:
        RefusePictureMemory(job->Width, job->Height);
    }

    const int width = int(job->Width);
    const int height = int(job->Height);
    QImage picture(width, height, QImage::Format_RGB888);
    if (picture.isNull())
        RefusePictureMemory(width, height);
    const size_t rowBytes = size_t(width) * size_t(job->Components);
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = pixels.get() + rowBytes * size_t(y);
        uchar* out = picture.scanLine(y);
        switch (job->Components) {
        case 1:
            for (int x = 0; x < width; ++x, out += 3)
                out[0] = out[1] = out[2] = in[x];
            break;
        case 3:
            std::copy(in, in + rowBytes, out);
            break;
        case 4:
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                int c = in[0], m = in[1], ye = in[2], k = in[3];
                if (!job->InvertedCmyk) {
                    c = 255 - c;
                    m = 255 - m;
                    ye = 255 - ye;
                    k = 255 - k;
                }
                // Inverted values are the amounts of light left: multiply through the black.
                out[0] = uchar(c * k / 255);
                out[1] = uchar(m * k / 255);
                out[2] = uchar(ye * k / 255);
            }
            break;
        default: // the colour spaces asked for above give 1, 3 or 4 components
            throw TError(
                QCoreApplication::translate("output", "JPEG image has an unsupported colour layout"));
        }
    }
    if (job->Orientation != 1)
        picture = Upright(picture, job->Orientation);
    if (warnings && job->Error.Warning[0] != '\0')
        *warnings << QCoreApplication::translate("output", "the JPEG decoder warns \"%1\"; parts of the picture "
                                                           "may be missing")
                         .arg(QString::fromLocal8Bit(job->Error.Warning));
    return picture;
}

// ---- BMP --------------------------------------------------------------------------------------------

// What the headers of a BMP file promise, read without Qt so that the size is checked before any
// decoding and pixel rows missing from the end are noticed (Qt's reader leaves them blank).
struct TBmpHeader
{
    qint64 Width = 0, Height = 0;
    qint64 Needed = 0; // bytes an uncompressed file must hold; 0 when it cannot be told
    qint64 BitCount = 0;
    quint32 Masks[3] = {0x7C00, 0x03E0, 0x001F}; // a 16-bit file's red, green and blue bits
};

// Returns false when the headers themselves are not those of a BMP.
bool ReadBmpHeader(QFile& file, TBmpHeader& header)
{
    const QByteArray head = file.read(54);
    if (head.size() < 26 || head[0] != 'B' || head[1] != 'M')
        return false;
    const uchar* p = reinterpret_cast<const uchar*>(head.constData());
    const qint64 pixelOffset = qFromLittleEndian<quint32>(p + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(p + 14);
    qint64 bitCount = 0;
    quint32 compression = 0;
    if (infoSize == 12) { // the oldest header: 16-bit sizes, never compressed
        header.Width = qFromLittleEndian<quint16>(p + 18);
        header.Height = qFromLittleEndian<quint16>(p + 20);
        bitCount = qFromLittleEndian<quint16>(p + 24);
    } else if (infoSize >= 40 && head.size() >= 34) {
        header.Width = qFromLittleEndian<qint32>(p + 18);
        header.Height = qAbs(qint64(qFromLittleEndian<qint32>(p + 22))); // negative: rows top first
        bitCount = qFromLittleEndian<quint16>(p + 28);
        compression = qFromLittleEndian<quint32>(p + 30);
        // Bit fields follow the 40-byte header, or are its next fields in the longer ones: at 54
        // either way.
        if (compression == 3 && bitCount == 16 && pixelOffset >= 66 && file.size() >= 66) {
            const QByteArray masks = file.read(12);
            if (masks.size() == 12)
                for (int i = 0; i < 3; ++i)
                    header.Masks[i] = qFromLittleEndian<quint32>(masks.constData() + 4 * i);
        }
    } else {
        return false;
    }
    if (header.Width <= 0 || header.Height <= 0)
        return false;
    // Depths and compressions no BMP has: a damaged header, whatever size it claims.
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    if (compression > 6)
        return false;
    header.BitCount = bitCount;
    // Uncompressed layouts (plain, bit fields, alpha bit fields): rows padded to 4 bytes. Worked out
    // only within the size cap, where it cannot overflow.
    if (!TooLarge(header.Width, header.Height) &&
        (compression == 0 || compression == 3 || compression == 6)) {
        const qint64 rowBytes = (header.Width * bitCount + 31) / 32 * 4;
        header.Needed = pixelOffset + rowBytes * header.Height;
    }
    return true;
}

// Qt's reader widens a bit field of n bits by shifting alone (31 of 5 bits becomes 248): stretch each
// channel by repeating its bits, so that its largest value is 255, as the panel's own colours are
// widened.
void WidenBitFields(QImage& picture, const quint32 masks[3])
{
    uchar table[3][256];
    bool needed = false;
    for (int c = 0; c < 3; ++c) {
        const int bits = std::popcount(masks[c]);
        for (int v = 0; v < 256; ++v)
            table[c][v] = uchar(v);
        if (bits < 1 || bits >= 8)
            continue;
        needed = true;
        const int levels = 1 << bits;
        const int step = 256 / levels;
        for (int raw = 0; raw < levels; ++raw) {
            int wide = 0; // the bits repeated from the top down: 0b10110 gives 0b10110101
            for (int shift = 8 - bits; shift > -bits; shift -= bits)
                wide |= shift >= 0 ? raw << shift : raw >> -shift;
            table[c][raw * step] = uchar(wide);
        }
    }
    if (!needed)
        return;
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.format() == QImage::Format_RGB888) {
            uchar* p = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x, p += 3)
                for (int c = 0; c < 3; ++c)
                    p[c] = table[c][p[c]];
        } else {
            QRgb* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                p[x] = qRgba(table[0][qRed(p[x])], table[1][qGreen(p[x])], table[2][qBlue(p[x])], qAlpha(p[x]));
        }
    }
}

QImage LoadBmp(const QString& fileName)
{
    const QString invalid = QCoreApplication::translate("output", "Bitmap image is not valid");
    QFile file;
    OpenRegularFile(file, fileName, MaxBmpFileBytes,
                    QCoreApplication::translate("output", "BMP file \"%1\" is too large")
                        .arg(QDir::toNativeSeparators(fileName)));
    TBmpHeader header;
    if (!ReadBmpHeader(file, header))
        throw TError(invalid);
    if (TooLarge(header.Width, header.Height))
        RefuseTooLarge(header.Width, header.Height);
    if (file.size() < header.Needed)
        throw TError(invalid);
    file.seek(0);

    // Qt's readers refuse, by default, pictures of more than 128 MB; ours may take 4 bytes a pixel up
    // to MaxPicturePixels, which was checked above.
    constexpr int neededMegabytes = int(4 * MaxPicturePixels / (1024 * 1024)) + 1;
    const int limit = QImageReader::allocationLimit();
    if (limit != 0 && limit < neededMegabytes)
        QImageReader::setAllocationLimit(neededMegabytes);
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        throw TError(invalid);
    // An alpha mask whose every pixel is 0 was written by a tool that meant none: shown opaque.
    bool alpha = picture.hasAlphaChannel();
    if (alpha) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        if (picture.isNull())
            RefusePictureMemory(header.Width, header.Height);
        alpha = false;
        for (int y = 0; y < picture.height() && !alpha; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            alpha = std::any_of(row, row + picture.width(), [](QRgb c) { return qAlpha(c) != 0; });
        }
    }
    if (!alpha) {
        picture = To24bit(picture);
        if (picture.isNull())
            RefusePictureMemory(header.Width, header.Height);
    }
    if (header.BitCount == 16)
        WidenBitFields(picture, header.Masks);
    return picture;
}

// ---- PNG --------------------------------------------------------------------------------------------

// The largest PNG within the pixel cap: its raw pixels at 16 bits a channel with alpha (8 bytes a
// pixel), plus room for its chunks. Compressed data this large would already be implausible.
constexpr qint64 MaxPngFileBytes = 8 * MaxPicturePixels + (1 << 20);

enum class TPngStatus { Ok, DecoderError, TooLarge, NoMemory };

// Everything libpng touches lives here, outside the frame that calls setjmp, as for JPEG.
struct TPngJob
{
    const unsigned char* Data;
    size_t Size;
    size_t Pos;

    png_structp Png;
    png_infop Info;

    TPngStatus Status;
    char Message[160];        // libpng's reason when Status is DecoderError
    png_uint_32 Width, Height;
    bool Alpha;               // the file has an alpha channel or a tRNS chunk
    unsigned char* Pixels;    // malloc'ed, RGBA, 4 * Width bytes a row, top row first
    png_bytep* Rows;          // malloc'ed, one pointer a row into Pixels
};

[[noreturn]] void PngError(png_structp png, png_const_charp message)
{
    auto* job = static_cast<TPngJob*>(png_get_error_ptr(png));
    std::snprintf(job->Message, sizeof job->Message, "%s", message);
    png_longjmp(png, 1);
}
// Warnings (a damaged ancillary chunk, which is skipped) are no failures and print nothing.
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, size_t count)
{
    auto* job = static_cast<TPngJob*>(png_get_io_ptr(png));
    if (count > job->Size - job->Pos)
        png_error(png, "the file ends too early");
    std::memcpy(out, job->Data + job->Pos, count);
    job->Pos += count;
}

// Ends a decoding that failed: nothing of it is kept.
void EndPng(TPngJob* job, TPngStatus status)
{
    std::free(job->Rows);
    std::free(job->Pixels);
    job->Rows = nullptr;
    job->Pixels = nullptr;
    png_destroy_read_struct(&job->Png, &job->Info, nullptr);
    job->Status = status;
}

// Decodes job->Data into job->Pixels, every colour type and depth brought to 8-bit RGBA: palettes
// and grey expanded, tRNS made alpha, 16-bit channels cut to their top 8 bits, interlaced passes
// put together. Plain C on purpose, as DecodeJpeg. On failure Pixels is null.
void DecodePng(TPngJob* job)
{
    job->Status = TPngStatus::DecoderError;
    job->Message[0] = '\0';
    job->Pixels = nullptr;
    job->Rows = nullptr;
    job->Info = nullptr;
    job->Pos = 0;
    job->Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, PngError, PngWarning);
    if (!job->Png) {
        job->Status = TPngStatus::NoMemory;
        return;
    }
    job->Info = png_create_info_struct(job->Png);
    if (!job->Info) {
        png_destroy_read_struct(&job->Png, nullptr, nullptr);
        job->Status = TPngStatus::NoMemory;
        return;
    }
    if (setjmp(png_jmpbuf(job->Png))) {
        EndPng(job, TPngStatus::DecoderError);
        return;
    }
    png_set_read_fn(job->Png, job, PngRead);
    // The pixel cap is ours (below); libpng's own default limits on the sides are lower.
    png_set_user_limits(job->Png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(job->Png, job->Info);

    job->Width = png_get_image_width(job->Png, job->Info);
    job->Height = png_get_image_height(job->Png, job->Info);
    if (TooLarge(job->Width, job->Height)) {
        job->Status = TPngStatus::TooLarge;
        png_destroy_read_struct(&job->Png, &job->Info, nullptr);
        return;
    }
    const int colourType = png_get_color_type(job->Png, job->Info);
    job->Alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(job->Png, job->Info, PNG_INFO_tRNS) != 0;
    png_set_expand(job->Png);
    png_set_strip_16(job->Png);
    png_set_gray_to_rgb(job->Png);
    png_set_add_alpha(job->Png, 0xFF, PNG_FILLER_AFTER); // only where there is no alpha yet
    png_set_interlace_handling(job->Png);
    png_read_update_info(job->Png, job->Info);
    const size_t rowBytes = size_t(job->Width) * 4;
    if (png_get_rowbytes(job->Png, job->Info) != rowBytes)
        png_error(job->Png, "unexpected pixel layout");

    job->Pixels = static_cast<unsigned char*>(std::malloc(rowBytes * job->Height));
    job->Rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * job->Height));
    if (!job->Pixels || !job->Rows) {
        EndPng(job, TPngStatus::NoMemory);
        return;
    }
    for (png_uint_32 y = 0; y < job->Height; ++y)
        job->Rows[y] = job->Pixels + rowBytes * y;
    png_read_image(job->Png, job->Rows);
    png_read_end(job->Png, nullptr);
    std::free(job->Rows);
    job->Rows = nullptr;
    png_destroy_read_struct(&job->Png, &job->Info, nullptr);
    job->Status = TPngStatus::Ok;
}

// A picture with any transparency comes back as Format_ARGB32 (not premultiplied), one without as
// Format_RGB888.
QImage LoadPng(const QString& fileName)
{
    const QByteArray data =
        ReadRegularFile(fileName, MaxPngFileBytes,
                        QCoreApplication::translate("output", "PNG file \"%1\" is too large")
                            .arg(QDir::toNativeSeparators(fileName)));
    // The size stands in the first chunk, which must be IHDR: refused from there, before libpng
    // reads on (a picture that large need not be whole to be refused).
    const auto* head = reinterpret_cast<const uchar*>(data.constData());
    if (data.size() >= 24 && std::memcmp(head + 12, "IHDR", 4) == 0) {
        const qint64 width = qFromBigEndian<quint32>(head + 16), height = qFromBigEndian<quint32>(head + 20);
        if (TooLarge(width, height))
            RefuseTooLarge(width, height);
    }
    auto job = std::make_unique<TPngJob>();
    job->Data = reinterpret_cast<const unsigned char*>(data.constData());
    job->Size = size_t(data.size());
    DecodePng(job.get());
    const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(job->Pixels, &std::free);

    switch (job->Status) {
    case TPngStatus::Ok:
        break;
    case TPngStatus::DecoderError:
        throw TError(QCoreApplication::translate("output", "PNG image is not valid (%1)")
                         .arg(QString::fromLatin1(job->Message)));
    case TPngStatus::TooLarge:
        RefuseTooLarge(job->Width, job->Height);
    case TPngStatus::NoMemory:
        RefusePictureMemory(job->Width, job->Height);
    }

    const int width = int(job->Width), height = int(job->Height);
    QImage picture(width, height, job->Alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (picture.isNull())
        RefusePictureMemory(width, height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = pixels.get() + size_t(width) * 4 * size_t(y);
        uchar* out = picture.scanLine(y);
        if (job->Alpha) {
            auto* line = reinterpret_cast<QRgb*>(out);
            for (int x = 0; x < width; ++x, in += 4)
                line[x] = qRgba(in[0], in[1], in[2], in[3]);
        } else {
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
    }
    return picture;
}

} // namespace

[[noreturn]] void RefusePictureMemory(qint64 width, qint64 height)
{
    throw TPictureTooLarge(QCoreApplication::translate("output", "Not enough memory for a %1 x %2 picture")
                               .arg(width)
                               .arg(height));
}

QImage LoadPictureFile(const QString& fileName)
{
    return LoadPictureFile(fileName, nullptr);
}

QImage LoadPictureFile(const QString& fileName, QStringList* warnings)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return QImage();
    // A device or a pipe is never a picture, whatever its name (/dev/zero has none).
    if (!info.isFile())
        throw TError(
            QCoreApplication::translate("output", "\"%1\" is not a regular file.").arg(QDir::toNativeSeparators(fileName)));
    // Chosen by the name; when the bytes are of another format, saying so is what helps.
    static const QList<TPictureFormat> readHere{TPictureFormat::Bmp, TPictureFormat::Jpeg, TPictureFormat::Png};
    try {
        switch (PictureFormatOfName(fileName)) {
        case TPictureFormat::Bmp:
            return LoadBmp(fileName);
        case TPictureFormat::Jpeg:
            return LoadJpeg(fileName, warnings);
        case TPictureFormat::Png:
            return LoadPng(fileName);
        default:
            break;
        }
    } catch (const TPictureTooLarge&) {
        throw;
    } catch (const TError& e) {
        const QString misnamed = MisnamedPictureText(fileName, readHere);
        throw TError(misnamed.isEmpty() ? e.Message() : misnamed);
    }
    if (const QString misnamed = MisnamedPictureText(fileName, readHere); !misnamed.isEmpty())
        throw TError(misnamed); // a GIF's name: not a still picture
    return QImage();
}
