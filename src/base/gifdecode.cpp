#include "base/gifdecode.h"

#include "base/pictureformat.h"
#include "base/regularfile.h"
#include "base/terror.h"

#include <QCoreApplication>
#include <QFile>
#include <QRect>
#include <algorithm>
#include <array>
#include <gif_lib.h>
#include <memory>

namespace {

struct GifCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// A GIF larger than this is refused before it is read: 255 frames of the largest logical screen
// hold far less, even stored without compression.
constexpr qint64 MaxGifFileBytes = 64LL << 20;

// What giflib reads from, and what went wrong below it: giflib has no words for a file that ends
// early or for a read the system refused.
struct GifSource
{
    QIODevice* Device = nullptr;
    qint64 Read = 0;
    bool EndedEarly = false;
    QString SystemError;
};

// giflib reads through this so that file names are the host's (any characters), the system's own
// reasons reach the message, and the fuzz target can feed bytes from memory.
int ReadFromDevice(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    const qint64 n = source->Device->read(reinterpret_cast<char*>(buffer), length);
    if (n < 0)
        source->SystemError = source->Device->errorString();
    else if (n < length)
        source->EndedEarly = true;
    source->Read += std::max<qint64>(n, 0);
    return n < 0 ? 0 : int(n);
}

[[noreturn]] void Refuse(const QString& file, const QString& reason)
{
    throw TError(
        QCoreApplication::translate("output", "Cannot decode GIF file \"%1\". %2").arg(file, reason));
}

// The decoder's words for its error code, with what the file or the system says when that explains
// it: a GIF cut short makes giflib report a failed read, or sometimes no error at all.
QString GifMessage(int code, const GifSource& source)
{
    if (!source.SystemError.isEmpty())
        return source.SystemError;
    const char* text = code != 0 ? GifErrorString(code) : nullptr;
    QString reason = text ? QString::fromLatin1(text) + QLatin1Char('.') : QString();
    if (source.EndedEarly) {
        const QString ended =
            QCoreApplication::translate("output", "The file ends after %1 bytes, before its data is complete.")
                .arg(source.Read);
        reason = reason.isEmpty() ? ended : reason + QLatin1Char(' ') + ended;
    }
    return reason.isEmpty() ? QCoreApplication::translate("output", "GIF error %1").arg(code) : reason;
}

// Reads the rows of the current image into `raster` (width x height indexes, top row first),
// undoing the interlaced row order.
void ReadRaster(GifFileType* gif, const QString& file, const GifSource& source,
                std::vector<GifPixelType>& raster)
{
    const int w = gif->Image.Width;
    const int h = gif->Image.Height;
    raster.assign(size_t(w) * size_t(h), 0);
    auto readRow = [&](int y) {
        if (DGifGetLine(gif, raster.data() + size_t(y) * size_t(w), w) == GIF_ERROR)
            Refuse(file, GifMessage(gif->Error, source));
    };
    if (gif->Image.Interlace) {
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < h; y += kStep[pass])
                readRow(y);
    } else {
        for (int y = 0; y < h; ++y)
            readRow(y);
    }
}

// The picture a viewer shows, built up frame by frame. Pixels no frame has painted, or that a
// disposal gave back to the background, are transparent until a frame paints them.
class TGifCanvas
{
  public:
    explicit TGifCanvas(QSize screen)
        : width_(screen.width()), pixels_(size_t(screen.width()) * size_t(screen.height()), 0)
    {}

    // Keeps the picture as it is, for a frame whose disposal restores it.
    void Save() { saved_ = pixels_; }

    // Draws a frame of `raster` indexes into `area` through its colour map; the transparent index
    // leaves what is beneath. Returns false, drawing nothing, when an index lies beyond the map.
    bool Draw(const QRect& area, const std::vector<GifPixelType>& raster, const ColorMapObject& map,
              int transparent, int* badIndex)
    {
        for (const GifPixelType c : raster)
            if (c != transparent && c >= map.ColorCount) {
                *badIndex = c;
                return false;
            }
        for (int y = 0; y < area.height(); ++y) {
            const GifPixelType* in = raster.data() + size_t(y) * size_t(area.width());
            QRgb* out = pixels_.data() + size_t(area.top() + y) * size_t(width_) + size_t(area.left());
            for (int x = 0; x < area.width(); ++x)
                if (in[x] != transparent) {
                    const GifColorType& rgb = map.Colors[in[x]];
                    out[x] = qRgb(rgb.Red, rgb.Green, rgb.Blue);
                }
        }
        return true;
    }

    // What the frame just drawn shows: transparent pixels white, 32 bits per pixel.
    QImage Shown() const
    {
        QImage shown(width_, int(pixels_.size() / size_t(width_)), QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
            const QRgb* in = pixels_.data() + size_t(y) * size_t(width_);
            for (int x = 0; x < width_; ++x)
                line[x] = qAlpha(in[x]) == 0 ? qRgb(255, 255, 255) : in[x];
        }
        return shown;
    }

    // What the frame's disposal method leaves for the next frame: the frame stays (0, 1 and the
    // undefined 4 to 7), its area goes back to the background, transparent as viewers show it (2),
    // or the picture goes back to what it was before the frame (3).
    void Dispose(const QRect& area, int disposal)
    {
        if (disposal == DISPOSE_BACKGROUND) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::fill_n(pixels_.data() + size_t(y) * size_t(width_) + size_t(area.left()), area.width(), 0);
        } else if (disposal == DISPOSE_PREVIOUS) {
            pixels_ = saved_;
        }
    }

  private:
    int width_;
    std::vector<QRgb> pixels_, saved_; // 0: transparent
};

} // namespace

DecodedGif DecodeGif(QIODevice& in, const QString& file)
{
    GifSource source;
    source.Device = &in;
    int error = 0;
    GifPtr gif(DGifOpen(&source, ReadFromDevice, &error));
    if (!gif)
        Refuse(file, GifMessage(error, source));

    const int sw = gif->SWidth;
    const int sh = gif->SHeight;
    if (sw <= 0 || sh <= 0)
        Refuse(
            file,
            QCoreApplication::translate("output", "Its logical screen is empty (%1 x %2).").arg(sw).arg(sh));
    if (sw > MaxAnimationSide || sh > MaxAnimationSide)
        Refuse(file,
               QCoreApplication::translate("output", "Its logical screen of %1 x %2 is larger than %3 x %3.")
                   .arg(sw)
                   .arg(sh)
                   .arg(MaxAnimationSide));

    DecodedGif out;
    out.Screen = QSize(sw, sh);
    // From the graphics control block before the next image.
    int transparent = NO_TRANSPARENT_COLOR;
    int disposal = DISPOSAL_UNSPECIFIED;
    std::vector<GifPixelType> raster;
    TGifCanvas canvas(out.Screen);
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            Refuse(file, GifMessage(gif->Error, source));
        if (type == TERMINATE_RECORD_TYPE)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                Refuse(file, GifMessage(gif->Error, source));
            GraphicsControlBlock gcb;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4 &&
                DGifExtensionToGCB(4, block + 1, &gcb) == GIF_OK) {
                transparent = gcb.TransparentColor;
                disposal = gcb.DisposalMode;
            }
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    Refuse(file, GifMessage(gif->Error, source));
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;

        const int index = int(out.Frames.size());
        if (index >= MaxAnimationFrames)
            Refuse(file, QCoreApplication::translate("output", "It holds more than %1 frames.")
                             .arg(MaxAnimationFrames));
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            Refuse(file, GifMessage(gif->Error, source));
        const GifImageDesc& d = gif->Image;
        if (d.Width <= 0 || d.Height <= 0)
            Refuse(file, QCoreApplication::translate("output", "Frame %1 is empty.").arg(index));
        if (d.Left < 0 || d.Top < 0 || qint64(d.Left) + d.Width > sw || qint64(d.Top) + d.Height > sh)
            Refuse(file, QCoreApplication::translate(
                             "output", "Frame %1 (%2 x %3 at %4, %5) does not lie within the logical "
                                       "screen of %6 x %7.")
                             .arg(index)
                             .arg(d.Width)
                             .arg(d.Height)
                             .arg(d.Left)
                             .arg(d.Top)
                             .arg(sw)
                             .arg(sh));
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map || !map->Colors || map->ColorCount <= 0)
            Refuse(file, QCoreApplication::translate("output", "Frame %1 has no colour map.").arg(index));

        ReadRaster(gif.get(), file, source, raster);

        const QRect area(d.Left, d.Top, d.Width, d.Height);
        int bad = 0;
        if (disposal == DISPOSE_PREVIOUS)
            canvas.Save();
        if (!canvas.Draw(area, raster, *map, transparent, &bad))
            Refuse(file, QCoreApplication::translate(
                             "output", "Frame %1 uses colour %2, beyond its colour map of %3 colours.")
                             .arg(index)
                             .arg(bad)
                             .arg(map->ColorCount));
        out.Frames.push_back(canvas.Shown());
        canvas.Dispose(area, disposal);
        transparent = NO_TRANSPARENT_COLOR;
        disposal = DISPOSAL_UNSPECIFIED;
    }
    if (out.Frames.empty())
        Refuse(file, QCoreApplication::translate("output", "It holds no frame."));
    return out;
}

DecodedGif DecodeGif(const QString& file)
{
    QFile f;
    try {
        OpenRegularFile(f, file, MaxGifFileBytes);
    } catch (const TError& e) {
        Refuse(file, e.Message());
    }
    try {
        return DecodeGif(f, file);
    } catch (const TError&) {
        // Another format under a .gif name: say what it is rather than what the GIF reader missed.
        const QString misnamed = MisnamedPictureText(file, {TPictureFormat::Gif});
        if (misnamed.isEmpty())
            throw;
        throw TError(misnamed);
    }
}
