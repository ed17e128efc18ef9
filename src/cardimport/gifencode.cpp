/*
 * Encodes frames as an animated GIF in memory through giflib's callback writer. EncodeGif opens an
 * encoder that appends to a QByteArray, writes a screen descriptor without a global colour map,
 * and then writes each frame as a full-screen image with a local map padded to a power of two, row
 * by row. TEncoder closes the encoder if a throw ends the writing early. Every giflib failure, and
 * every frame that does not fit the screen or its own palette, becomes a TError through Refuse.
 */
#include "cardimport/gifencode.h"

#include "base/terror.h"

#include <QCoreApplication>
#include <gif_lib.h>

namespace {

// giflib's output callback: UserData is the QByteArray passed to EGifOpen, and returning the full
// length reports that every byte was taken.
int Append(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

[[noreturn]] void Refuse(int error)
{
    throw TError(QCoreApplication::translate("output", "The animation cannot be written as a GIF: %1")
                     .arg(QString::fromLatin1(GifErrorString(error))));
}

// Closes the encoder however the writing ends.
struct TEncoder
{
    GifFileType* Gif = nullptr;
    ~TEncoder()
    {
        if (Gif) {
            int error = 0;
            EGifCloseFile(Gif, &error);
        }
    }
};

} // namespace

QByteArray EncodeGif(QSize size, const std::vector<TGifFrame>& frames)
{
    QByteArray out;
    int error = 0;
    TEncoder encoder;
    encoder.Gif = EGifOpen(&out, Append, &error);
    if (!encoder.Gif)
        Refuse(error);
    GifFileType* gif = encoder.Gif;
    if (EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, nullptr) == GIF_ERROR)
        Refuse(gif->Error);
    // Each frame must hold one index per pixel of the logical screen, in size_t so that the
    // product does not overflow.
    const size_t pixels = size_t(size.width()) * size_t(size.height());
    for (const TGifFrame& f : frames) {
        if (f.Palette.empty() || f.Palette.size() > 256 || f.Indexes.size() != pixels)
            Refuse(E_GIF_ERR_DATA_TOO_BIG);
        // The map size is the smallest power of two that is at least 2 and holds the palette: 5
        // colours give 8 entries, 1 colour gives 2. The unused entries are black.
        int mapSize = 2;
        while (mapSize < int(f.Palette.size()))
            mapSize *= 2;
        std::vector<GifColorType> entries(size_t(mapSize), GifColorType{0, 0, 0});
        for (size_t i = 0; i < f.Palette.size(); ++i)
            entries[i] = GifColorType{GifByteType(qRed(f.Palette[i])), GifByteType(qGreen(f.Palette[i])),
                                      GifByteType(qBlue(f.Palette[i]))};
        // Checking every index before any of the frame is written means that an out-of-range index
        // never reaches the encoder.
        for (quint8 index : f.Indexes)
            if (index >= f.Palette.size())
                Refuse(E_GIF_ERR_DATA_TOO_BIG);
        ColorMapObject* map = GifMakeMapObject(mapSize, entries.data());
        const int ok = EGifPutImageDesc(gif, 0, 0, size.width(), size.height(), false, map);
        // The temporary map is freed straight away; the copy the encoder keeps in
        // gif->Image.ColorMap is released after the frame.
        GifFreeMapObject(map);
        if (ok == GIF_ERROR)
            Refuse(gif->Error);
        std::vector<GifPixelType> row(size_t(size.width()));
        for (int y = 0; y < size.height(); ++y) {
            // Indexes are stored top row first, so row y starts at y times the width.
            std::copy_n(f.Indexes.begin() + ptrdiff_t(y) * size.width(), size.width(), row.begin());
            if (EGifPutLine(gif, row.data(), size.width()) == GIF_ERROR)
                Refuse(gif->Error);
        }
        // giflib keeps the last frame's local map and would write it again for the next.
        if (gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
    }
    // The handle is taken out of TEncoder before it is closed, so the destructor does not close it
    // a second time, whether the close succeeds or throws.
    GifFileType* done = encoder.Gif;
    encoder.Gif = nullptr;
    if (EGifCloseFile(done, &error) == GIF_ERROR)
        Refuse(error);
    return out;
}
