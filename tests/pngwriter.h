#pragma once

// A small PNG encoder for the tests: every colour type, bit depth and interlacing the format has,
// so that the loader is tested on files no other writer at hand makes (grey with alpha, 2-bit grey,
// a palette with tRNS, Adam7), with each file's expected pixels known from how it was made.

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <functional>

namespace pngwriter {

struct Png
{
    int Width = 1, Height = 1;
    int ColourType = 2; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int Depth = 8;      // bits a sample: 1, 2, 4, 8 or 16, as the colour type allows
    bool Interlaced = false;
    QList<QRgb> Palette;  // colour type 3: the PLTE entries, and the tRNS alphas from their alpha
    QByteArray Trns;      // colour types 0 and 2: a tRNS chunk's bytes as they are
    // Sample `channel` of pixel (x, y), at most 2^Depth - 1 (for a palette, the index).
    std::function<quint16(int x, int y, int channel)> Sample;
};

// The file's bytes: signature, IHDR, PLTE and tRNS when given, one IDAT, IEND.
QByteArray Encode(const Png& png);

// The channels a pixel has in a colour type.
int Channels(int colourType);

// The CRC-32 of PNG chunks over `bytes`.
quint32 Crc(const QByteArray& bytes);

} // namespace pngwriter
