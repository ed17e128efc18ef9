/*
 * Builds a PNG file byte by byte from a Png description, so that tests can make images of any
 * colour type, depth and interlacing. Encode writes the signature and IHDR, then PLTE and tRNS
 * when a palette or Trns is given. It then packs the rows through Row, either whole or along the
 * seven Adam7 passes, and compresses them into a single IDAT before IEND. Chunk wraps each piece
 * with its big-endian length and a CRC from Crc, and Channels tells Row how many samples each
 * pixel holds.
 */
#include "pngwriter.h"

#include <QtEndian>
#include <array>

namespace pngwriter {

// Colour types 0 (grey) and 3 (palette index) fall to the default of one sample a pixel.
int Channels(int colourType)
{
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

quint32 Crc(const QByteArray& bytes)
{
    // The 256-entry lookup table is built once, on the first call, by eight shift-and-xor steps
    // for each byte value.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts as all ones and is inverted at the end, as CRC-32 requires. For empty
    // input the result is therefore 0.
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

void Chunk(QByteArray& out, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    out.append(length, 4);
    // The CRC covers the four type bytes and the data, but not the length field written before
    // them.
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    char crc[4];
    qToBigEndian<quint32>(Crc(body), crc);
    out.append(crc, 4);
}

// One filtered (filter type 0) row of the pixels x0, x0 + dx, ... of row y.
QByteArray Row(const Png& png, int y, int x0, int dx)
{
    const int channels = Channels(png.ColourType);
    // The leading zero byte is the row's filter type, so the samples that follow are stored
    // unfiltered.
    QByteArray row(1, '\0');
    quint32 bits = 0;
    int held = 0;
    for (int x = x0; x < png.Width; x += dx)
        for (int c = 0; c < channels; ++c) {
            const quint16 v = png.Sample(x, y, c);
            if (png.Depth == 16) {
                row += char(v >> 8);
                row += char(v & 0xFF);
            } else if (png.Depth == 8) {
                row += char(v);
            } else {
                // Depths below 8 pack samples from the most significant bit down. For example, at
                // depth 2 the samples 1, 2, 3, 0 build up to 0x6C and are written out once 8 bits
                // are held.
                bits = (bits << png.Depth) | v;
                held += png.Depth;
                if (held == 8) {
                    row += char(bits);
                    bits = 0;
                    held = 0;
                }
            }
        }
    // A row that ends partway through a byte has its last bits shifted to the top and is padded
    // with zeros.
    if (held > 0)
        row += char(bits << (8 - held));
    return row;
}

} // namespace

QByteArray Encode(const Png& png)
{
    QByteArray out("\x89PNG\r\n\x1A\n", 8);
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(png.Width), ihdr.data());
    qToBigEndian<quint32>(quint32(png.Height), ihdr.data() + 4);
    ihdr[8] = char(png.Depth);
    ihdr[9] = char(png.ColourType);
    // Bytes 10 and 11 (compression and filter method) stay zero, which is the only value the
    // format defines.
    ihdr[12] = char(png.Interlaced ? 1 : 0);
    Chunk(out, "IHDR", ihdr);
    if (!png.Palette.isEmpty()) {
        QByteArray plte, trns;
        bool alpha = false;
        for (const QRgb c : png.Palette) {
            plte += char(qRed(c));
            plte += char(qGreen(c));
            plte += char(qBlue(c));
            // Every entry's alpha is collected, but the tRNS chunk is written only if at least one
            // alpha differs from 255.
            trns += char(qAlpha(c));
            alpha = alpha || qAlpha(c) != 255;
        }
        Chunk(out, "PLTE", plte);
        if (alpha)
            Chunk(out, "tRNS", trns);
    }
    // The given bytes are written as they are, for the grey and RGB colour types.
    if (!png.Trns.isEmpty())
        Chunk(out, "tRNS", png.Trns);

    QByteArray raw;
    if (!png.Interlaced) {
        for (int y = 0; y < png.Height; ++y)
            raw += Row(png, y, 0, 1);
    } else {
        struct Pass
        {
            int x0, y0, dx, dy;
        };
        // Each Adam7 pass is given as start column, start row, column step and row step. Row reads
        // only the columns x0, x0 + dx, ... of each row it is given.
        const Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const Pass& p : passes) {
            if (p.x0 >= png.Width || p.y0 >= png.Height)
                continue; // an empty pass has no rows at all
            for (int y = p.y0; y < png.Height; y += p.dy)
                raw += Row(png, y, p.x0, p.dx);
        }
    }
    // qCompress gives a zlib stream behind a 4-byte length of its own.
    Chunk(out, "IDAT", qCompress(raw).mid(4));
    // IEND carries no data, so its CRC covers only its four type bytes.
    Chunk(out, "IEND", {});
    return out;
}

} // namespace pngwriter
