// Pictures as users have them: PNG files of every kind, transparency laid on what lies beneath, and
// dithering on the way to RGB565, in the view, the files and the preview alike.

#include "base/picturepixels.h"
#include "base/terror.h"
#include "base/picturefile.h"
#include "base/urgb.h"
#include "document/clipboard.h"
#include "document/edits.h"
#include "document/tproject.h"
#include "model/render.h"
#include "model/tlcd.h"
#include "output/generate.h"
#include "panel/panelrender.h"
#include "panel/panelset.h"
#include "project/jsonproject.h"
#include "project/lcdfile.h"
#include "pngwriter.h"
#include "testpictures.h"
#include "testutil.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using pngwriter::Png;

namespace {

// Runs f and returns the message of any TError it throws, or an empty string when f returns
// normally; other exception types are not caught here and pass on to the test.
QString ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const TError& e) {
        return e.Message();
    }
    return {};
}

// A picture whose every pixel differs from its neighbours, with every alpha from 0 to 255 in it.
QImage Translucent(int w, int h)
{
    // Format_ARGB32 is not premultiplied, so each setPixel below keeps its colour channels even
    // where alpha is low or zero.
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba((x * 41) & 0xFF, (y * 23) & 0xFF, (x * y * 7) & 0xFF, (x * 17 + y * 5) & 0xFF));
    // Pixel (0, 0) gets a strong red that must vanish under the blend, since its alpha is 0.
    img.setPixel(0, 0, qRgba(200, 10, 10, 0));
    // Pixel (1, 0) is made fully opaque, where the formula alone would give it alpha 17, so every
    // picture has at least one pixel that hides what lies beneath.
    img.setPixel(1, 0, qRgba(10, 200, 10, 255));
    return img;
}

// A 24-bit smooth gradient: the picture truncation bands worst.
QImage Gradient(int w, int h) { return testutil::GradientImage(w, h); }

// What the blend promises for one pixel: the picture premultiplied by its alpha, plus what lies
// beneath times the rest, each product rounded.
QRgb Blend(QRgb over, QRgb under)
{
    const int a = qAlpha(over), keep = 255 - a;
    // Each side is rounded on its own, so the expected value can differ by one from rounding the
    // sum. Example: a = 128, over 255, under 0 gives (32640 + 127) / 255 = 128 plus 0. With a = 0
    // the result is exactly the colour beneath.
    auto ch = [&](int o, int u) { return (o * a + 127) / 255 + (u * keep + 127) / 255; };
    return qRgb(ch(qRed(over), qRed(under)), ch(qGreen(over), qGreen(under)), ch(qBlue(over), qBlue(under)));
}

bool IsPanelColour(QRgb c)
{
    // Sends the colour to RGB565 and back, and is true only when nothing changed, so the colour is
    // one the panel can show exactly. The comparison sets c's alpha byte to 255, so c's own alpha
    // plays no part.
    return Rgb565ToRgb(Rgb565(quint8(qRed(c)), quint8(qGreen(c)), quint8(qBlue(c)))) == (c | 0xFF000000u);
}

// Each test gets a fresh temporary directory for the files it writes, and QTemporaryDir removes it
// when the fixture is destroyed.
class Pictures : public testing::Test
{
  protected:
    // A directory that could not be made stops the test here, before any file is written into it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// ---- PNG ----------------------------------------------------------------------------------------

// Every colour type and depth the format has, plain and interlaced, against the pixels they were
// made of.
TEST_F(Pictures, PngOfEveryColourTypeAndDepthGivesItsPixels)
{
    // One PNG to build. The defaults let short initialisers such as {"grey 1", 0, 1} stand for
    // plain, non-interlaced files with no palette and no key.
    struct Case
    {
        const char* what;
        int colourType, depth;
        bool interlaced = false;
        int paletteSize = 0;   // colour type 3
        // When set, the palette entries get varying alpha instead of 255.
        bool paletteAlpha = false;
        int keyed = -1;        // colour types 0 and 2: the sample value tRNS makes transparent
    };
    const Case cases[] = {
        {"grey 1", 0, 1},          {"grey 2", 0, 2},           {"grey 4", 0, 4},
        {"grey 8", 0, 8},          {"grey 16", 0, 16},         {"grey 8 keyed", 0, 8, false, 0, false, 5},
        {"rgb 8", 2, 8},           {"rgb 16", 2, 16},          {"rgb 8 keyed", 2, 8, false, 0, false, 7},
        {"palette 1", 3, 1, false, 2}, {"palette 2", 3, 2, false, 4}, {"palette 4", 3, 4, false, 16},
        {"palette 8", 3, 8, false, 200}, {"palette 8 tRNS", 3, 8, false, 40, true},
        {"grey+alpha 8", 4, 8},    {"grey+alpha 16", 4, 16},   {"rgba 8", 6, 8},
        {"rgba 16", 6, 16},        {"rgba 8 interlaced", 6, 8, true}, {"grey 2 interlaced", 0, 2, true},
        {"palette 4 interlaced tRNS", 3, 4, true, 16, true},     {"rgb 16 interlaced", 2, 16, true},
    };
    for (const Case& c : cases) {
        for (const QSize size : {QSize(13, 11), QSize(3, 2)}) { // odd sizes; the small one has empty passes
            SCOPED_TRACE(testing::Message() << c.what << " " << size.width() << "x" << size.height());
            // The largest sample at this depth, e.g. 15 at depth 4 and 65535 at depth 16.
            const int top = (1 << c.depth) - 1;
            Png png;
            png.Width = size.width();
            png.Height = size.height();
            png.ColourType = c.colourType;
            png.Depth = c.depth;
            png.Interlaced = c.interlaced;
            // Palette entries are built from their index, so neighbouring entries differ. Their
            // alpha is (i * 53) & 0xFF only when the case asks for palette alpha.
            for (int i = 0; i < c.paletteSize; ++i)
                png.Palette << qRgba((i * 67) & 0xFF, (i * 151) & 0xFF, (i * 29 + 3) & 0xFF,
                                     c.paletteAlpha ? (i * 53) & 0xFF : 255);
            // Palette samples are indices below paletteSize. Samples at 16 bits spread over the
            // whole range. Smaller depths wrap below top + 1, e.g. depth 2, x = 1, y = 0, channel
            // 0 gives 7 % 4 = 3.
            png.Sample = [&](int x, int y, int channel) -> quint16 {
                if (c.colourType == 3)
                    return quint16((x * 5 + y * 3) % c.paletteSize);
                if (c.depth == 16)
                    return quint16((x * 9973 + y * 7919 + channel * 30011 + 257) & 0xFFFF);
                return quint16((x * 7 + y * 13 + channel * 29) % (top + 1));
            };
            if (c.keyed >= 0) {
                // tRNS for grey and RGB holds one big-endian 16-bit value per channel: a zero high
                // byte, then the key. For RGB with key 7 that is 00 07 00 07 00 07.
                QByteArray trns;
                for (int k = 0; k < pngwriter::Channels(c.colourType); ++k)
                    trns += QByteArray("\0", 1) + char(c.keyed);
                png.Trns = trns;
                // Make sure the key occurs: pixel (0, 0) of every channel.
                const auto sample = png.Sample;
                png.Sample = [&, sample](int x, int y, int channel) -> quint16 {
                    return x == 0 && y == 0 ? quint16(c.keyed) : sample(x, y, channel);
                };
            }
            testutil::WriteAll(Path("p.png"), pngwriter::Encode(png));

            // The file goes through the program's own loader, the same path a user's picture
            // takes.
            const QImage loaded = LoadPictureFile(Path("p.png"));
            ASSERT_EQ(loaded.size(), size);
            // Alpha is expected for grey+alpha and RGBA (types 4 and 6), for a palette with alpha,
            // and for a keyed colour.
            const bool alpha = c.colourType >= 4 || c.paletteAlpha || c.keyed >= 0;
            EXPECT_EQ(loaded.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
            // Scales a sample to 8 bits. At 16 bits the high byte is kept; below that v * 255 /
            // top is used, e.g. depth 2, sample 2 gives 510 / 3 = 170, and depth 1, sample 1 gives
            // 255.
            const auto eight = [&](quint16 v) { return c.depth == 16 ? v >> 8 : v * 255 / top; };
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    QRgb want;
                    const auto s = [&](int ch) { return png.Sample(x, y, ch); };
                    switch (c.colourType) {
                    case 0:
                        // Grey is transparent exactly where the sample equals the key.
                        want = qRgba(eight(s(0)), eight(s(0)), eight(s(0)), s(0) == c.keyed ? 0 : 255);
                        break;
                    case 2:
                        // An RGB pixel is transparent only when all three channels equal the key,
                        // not just one of them.
                        want = qRgba(eight(s(0)), eight(s(1)), eight(s(2)),
                                     s(0) == c.keyed && s(1) == c.keyed && s(2) == c.keyed ? 0 : 255);
                        break;
                    case 3:
                        // A palette pixel is its entry as written, alpha included.
                        want = png.Palette[s(0)];
                        break;
                    case 4:
                        want = qRgba(eight(s(0)), eight(s(0)), eight(s(0)), eight(s(1)));
                        break;
                    default:
                        want = qRgba(eight(s(0)), eight(s(1)), eight(s(2)), eight(s(3)));
                        break;
                    }
                    const QRgb got = loaded.pixel(x, y);
                    // A loaded picture without alpha must read as opaque everywhere.
                    ASSERT_EQ(qAlpha(got), alpha ? qAlpha(want) : 255) << x << "," << y;
                    // The colour of a fully transparent pixel is not compared, since nothing of it
                    // can show.
                    if (qAlpha(want) != 0) {
                        ASSERT_EQ(got & 0xFFFFFF, want & 0xFFFFFF)
                            << x << "," << y << std::hex << " got " << got << " want " << want;
                    }
                }
        }
    }
}

TEST_F(Pictures, DamagedPngIsRefusedWithItsReasonAndHugeOnesBeforeDecoding)
{
    Png png;
    png.Width = 40;
    png.Height = 30;
    png.ColourType = 6;
    png.Sample = [](int x, int y, int c) { return quint16((x * 31 + y * 17 + c * 101) & 0xFF); };
    // A valid RGBA file that the corrupted copies below are made from. It first loads at its full
    // size, so each later failure comes from the damage alone.
    const QByteArray good = pngwriter::Encode(png);
    testutil::WriteAll(Path("good.png"), good);
    ASSERT_EQ(LoadPictureFile(Path("good.png")).size(), QSize(40, 30));

    // Points at the chunk type. Its data starts four bytes later, so idat + 10 lies inside the
    // compressed pixels.
    const qsizetype idat = good.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    QByteArray badCrc = good;
    badCrc[idat + 10] = char(badCrc[idat + 10] ^ 0x55); // data changed under its checksum
    QByteArray zeroWidth = good;
    // Byte 16 is the IHDR width: 8 signature bytes, then the 4-byte length and the 4-byte type.
    qToBigEndian<quint32>(0, zeroWidth.data() + 16);
    // 33 bytes are 8 for the signature plus 4 + 4 + 13 + 4 for IHDR's length, type, data and CRC.
    // The height follows the width at byte 20.
    QByteArray huge = good.left(33); // signature and IHDR only: 100000 x 100000
    qToBigEndian<quint32>(100000, huge.data() + 16);
    qToBigEndian<quint32>(100000, huge.data() + 20);
    // The CRC covers the type and data, bytes 12 to 28 (4 + 13 = 17). It is recomputed and stored
    // at 29 so that the size alone is what gets refused.
    const QByteArray ihdr = huge.mid(12, 17);
    qToBigEndian<quint32>(pngwriter::Crc(ihdr), huge.data() + 29);
    QByteArray widest = huge; // the largest sides a PNG can name: their product overflows 64 bits
    qToBigEndian<quint32>(0xFFFFFFFF, widest.data() + 16);
    qToBigEndian<quint32>(0xFFFFFFFF, widest.data() + 20);
    qToBigEndian<quint32>(pngwriter::Crc(widest.mid(12, 17)), widest.data() + 29);

    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* said;
        // True when the failure must be the TPictureTooLarge type rather than another TError.
        bool tooLarge;
    };
    const Case cases[] = {
        {"cut in its pixel data", good.left(idat + 30), "PNG image is not valid", false},
        {"checksum wrong", badCrc, "PNG image is not valid", false},
        {"no size", zeroWidth, "PNG image is not valid", false},
        {"no PNG signature", QByteArray("PNX\r\n\x1A\n\n") + good.mid(8), "PNG image is not valid", false},
        {"a GIF's signature", QByteArray("GIF89a") + good.mid(6), "is a GIF picture with a .png name", false},
        {"empty", QByteArray(), "PNG image is not valid", false},
        {"over the pixel cap", huge, "Picture is too large: 100000 x 100000 pixels", true},
        {"sides of 2^32 - 1", widest, "Picture is too large: 4294967295 x 4294967295 pixels", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::WriteAll(Path("bad.png"), c.bytes);
        bool tooLarge = false;
        QString message;
        // The specific type is caught first so that it is told apart from other TError failures.
        // An exception of any other type ends the test.
        try {
            LoadPictureFile(Path("bad.png"));
        } catch (const TPictureTooLarge& e) {
            tooLarge = true;
            message = e.Message();
        } catch (const TError& e) {
            message = e.Message();
        }
        // The message need only contain the expected text, so it can carry more, such as the file
        // name.
        EXPECT_TRUE(message.contains(c.said)) << message.toStdString();
        EXPECT_EQ(tooLarge, c.tooLarge);
    }
}

// ---- transparency -------------------------------------------------------------------------------

TEST_F(Pictures, TransparencyLiesOnWhatIsBeneathAtEveryZoom)
{
    const QImage picture = Translucent(20, 16);
    for (const int zoom : {1, 2, 3}) {
        SCOPED_TRACE(zoom);
        // The same screen with and without the image element over a shape.
        const auto render = [&](bool withImage) {
            // Each render builds its screen from scratch, so the two pictures differ only by the
            // image element.
            TLCD screen;
            screen.BackgroundColor = 0x80C040; // BGR
            TElement* shape = screen.AddElement(ekShape, 0, 0);
            // The shape covers 10 to 40, so the image at 20 to 40 lies partly over the shape and
            // partly over the background colour.
            shape->PanelX = 10, shape->PanelY = 10, shape->PanelW = 30, shape->PanelH = 30;
            if (withImage) {
                TElement* image = screen.AddElement(ekImage, 0, 0);
                image->PanelX = 20, image->PanelY = 5, image->PanelW = 20, image->PanelH = 16;
                image->Picture = picture;
            }
            screen.SetZoom(zoom);
            return RenderScreen(screen, BackgroundPictureOptions());
        };
        const QImage with = render(true);
        const QImage without = render(false);
        ASSERT_EQ(with, render(true)); // drawing it twice gives the same pixels
        // Where the image starts in the rendered picture: its panel position times the zoom, e.g.
        // (60, 15) at zoom 3.
        const int left = 20 * zoom, top = 5 * zoom;

        // Once stretched by the zoom, each window pixel shows its picture pixel on what was there.
        for (int y = 0; y < 16 * zoom; ++y)
            for (int x = 0; x < 20 * zoom; ++x) {
                const int wx = left + x, wy = top + y;
                // x / zoom picks the picture pixel each window pixel enlarges. At zoom 3, window
                // column 7 shows picture column 2, blended on whatever the render without the
                // image has at that spot.
                ASSERT_EQ(with.pixel(wx, wy), Blend(picture.pixel(x / zoom, y / zoom), without.pixel(wx, wy)))
                    << x << "," << y;
            }
    }
}

TEST_F(Pictures, BottomLayersLieOnTheScreensColourAndTheSplashOnBlack)
{
    const QImage picture = Translucent(24, 32);
    TLCD screen;
    // In BGR order this is pure red, which is why the blend below uses qRgb(255, 0, 0).
    screen.BackgroundColor = 0x0000FF; // red
    screen.Background = picture;
    const QImage drawn = RenderScreen(screen, BackgroundPictureOptions());
    // The expected pixels come from ScaledCopy at 240 x 320, so the background must be drawn with
    // that same scaling.
    const QImage stretched = ScaledCopy(picture, 240, 320);
    for (const QPoint p : {QPoint(0, 0), QPoint(10, 0), QPoint(123, 201), QPoint(239, 319)})
        EXPECT_EQ(drawn.pixel(p), Blend(stretched.pixel(p), qRgb(255, 0, 0))) << p.x() << "," << p.y();

    TSplash splash;
    // Setting the splash picture removes its alpha by laying it on black, which the next two lines
    // check.
    splash.SetPicture(picture, QStringLiteral("logo.png"));
    ASSERT_FALSE(splash.Picture().hasAlphaChannel());
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(7, 9)})
        EXPECT_EQ(splash.Picture().pixel(p), Blend(picture.pixel(p), qRgb(0, 0, 0)));
}

// The designer's view in panel colours, the files Generate writes and the preview drawn from them
// are the same pixels, for transparent pictures, with and without dithering.
TEST_F(Pictures, ViewFilesAndPreviewAgree)
{
    Png png;
    png.Width = 64;
    png.Height = 48;
    png.ColourType = 6;
    png.Sample = [](int x, int y, int c) {
        // Alpha is x * 4, from 0 on the left to 252 at x = 63.
        return quint16(c == 3 ? (x * 4) & 0xFF : (x * 3 + y * 5 + c * 70) & 0xFF); // alpha rises to the right
    };
    testutil::WriteAll(Path("logo.png"), pngwriter::Encode(png));
    png.Width = 240;
    png.Height = 320;
    // The background is opaque in its upper half (y < 160) and has alpha 90 below, so the screen's
    // colour shows through the lower half.
    png.Sample = [](int x, int y, int c) { return quint16(c == 3 ? (y < 160 ? 255 : 90) : (x + y * c) & 0xFF); };
    testutil::WriteAll(Path("back.png"), pngwriter::Encode(png));

    for (const TDither mode : {TDither::None, TDither::Ordered, TDither::Diffusion}) {
        SCOPED_TRACE(DitherName(mode).toStdString());
        TProject project;
        TLCD& screen = *project.Screens().AddScreen(240, 320);
        screen.BackgroundColor = 0x204080;
        screen.SetBackground(Path("back.png"));
        TElement* shape = screen.AddElement(ekShape, 0, 0);
        shape->PanelX = 30, shape->PanelY = 40, shape->PanelW = 50, shape->PanelH = 50;
        TElement* image = screen.AddElement(ekImage, 0, 0);
        image->PanelX = 50, image->PanelY = 60, image->PanelW = 64, image->PanelH = 48;
        QString name = Path("logo.png");
        image->LoadPicture(name);
        screen.SetZoom(1);
        // The mode is set before the save, so the saved file and the job both carry it.
        project.SetDither(mode);
        project.Save(Path("p.lcd"));

        TRenderOptions view;
        // The grid stays off so that it does not enter the pixels compared with the files.
        view.Grid = false;
        view.Dither = mode;
        // The view reduced to panel colours is the reference that both the preview and the written
        // background must match.
        const QImage shown = PanelColours(RenderScreen(screen, view));

        TGenerateJob job = project.GenerateJob(QString(), Path("out"));
        EXPECT_EQ(job.Dither, mode);
        Generate(job);
        const TPanelSet set = ReadPanelSet(TFolderSource(Path("out")));
        // The preview is drawn from the files Generate wrote, not from the project: screen 0 in
        // its default state.
        const QImage preview = RenderPanelScreen(set, 0, TPanelState{});
        ASSERT_EQ(preview.size(), shown.size());
        // The preview is converted so both sides are compared in one format.
        EXPECT_EQ(preview.convertToFormat(QImage::Format_RGB32), shown);
        // Every pixel of the card's background is one the view shows.
        const T16bitArray card = Pixels16FromBytes(testutil::ReadAll(Path("out/00/01bkg.bin")));
        ASSERT_EQ(card.size(), 240 * 320);
        EXPECT_EQ(PictureFrom16bitArray(card, 240, 320).convertToFormat(QImage::Format_RGB32), shown);
    }
}

TEST_F(Pictures, TransparentPicturesTravelOnTheClipboardWithTheirAlpha)
{
    TLCD screen;
    TElement* image = screen.AddElement(ekImage, 10, 10);
    image->Picture = Translucent(9, 7);
    // The element goes out to bytes and comes back as element data, the way a copy and paste would
    // move it.
    const QList<TElementData> pasted = ElementsFromBytes(ElementsToBytes(screen, {image}));
    ASSERT_EQ(pasted.size(), 1);
    // The pasted picture is converted to the format it was made in, so only its pixels and alpha
    // are compared.
    EXPECT_EQ(pasted[0].Picture.convertToFormat(QImage::Format_ARGB32), image->Picture);
}

// ---- dithering ----------------------------------------------------------------------------------

TEST_F(Pictures, DitheringChangesPicturePixelsOnly)
{
    TLCD screen;
    screen.BackgroundColor = 0x336699;
    TElement* shape = screen.AddElement(ekShape, 0, 0);
    shape->PanelX = 0, shape->PanelY = 0, shape->PanelW = 100, shape->PanelH = 100;
    shape->BackColor = 0x123456;
    TElement* image = screen.AddElement(ekImage, 0, 0);
    image->PanelX = 40, image->PanelY = 30, image->PanelW = 120, image->PanelH = 90;
    image->Picture = Gradient(120, 90);
    TElement* over = screen.AddElement(ekImage, 0, 0); // transparent in its left half
    over->PanelX = 60, over->PanelY = 150, over->PanelW = 40, over->PanelH = 40;
    // The left 20 columns are made fully transparent white; the right half keeps the translucent
    // pattern.
    QImage half = Translucent(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            half.setPixel(x, y, qRgba(255, 255, 255, 0));
    over->Picture = half;
    screen.SetZoom(1);
    TRenderOptions options = BackgroundPictureOptions();
    const QImage plain = RenderScreen(screen, options);
    // The plain render reduced to panel colours gives the truncated result, which the dithered
    // pixels are counted against.
    const QImage truncated = PanelColours(plain);
    // overArea starts at x = 80, the element's right half (60 + 20), because the left half shows
    // nothing of the picture.
    const QRect pictureArea(40, 30, 120, 90), overArea(80, 150, 20, 40);
    for (const TDither mode : {TDither::Ordered, TDither::Diffusion}) {
        SCOPED_TRACE(DitherName(mode).toStdString());
        options.Dither = mode;
        const QImage dithered = RenderScreen(screen, options);
        int changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QPoint p(x, y);
                const bool picture =
                    pictureArea.contains(p) || (overArea.contains(p) && qAlpha(half.pixel(x - 60, y - 150)) != 0);
                if (!picture) {
                    ASSERT_EQ(dithered.pixel(p), plain.pixel(p)) << x << "," << y; // fills stay exact
                    continue;
                }
                // Every dithered picture pixel must be a colour the panel can show exactly.
                ASSERT_TRUE(IsPanelColour(dithered.pixel(p))) << x << "," << y;
                changed += dithered.pixel(p) != truncated.pixel(p);
            }
        // More than a quarter of the gradient's 10800 pixels, i.e. over 2700, must differ from
        // plain truncation.
        EXPECT_GT(changed, 120 * 90 / 4); // truncation is not what came out
        EXPECT_EQ(RenderScreen(screen, options), dithered); // and the same every time
    }
}

TEST_F(Pictures, ViewAtZoomShowsThePanelsDitheringInBlocks)
{
    for (const TDither mode : {TDither::Ordered, TDither::Diffusion}) {
        SCOPED_TRACE(DitherName(mode).toStdString());
        TLCD screen;
        TElement* image = screen.AddElement(ekImage, 0, 0);
        image->PanelX = 13, image->PanelY = 7, image->PanelW = 60, image->PanelH = 50;
        image->Picture = Gradient(60, 50);
        screen.Background = Translucent(240, 320);
        TRenderOptions options = BackgroundPictureOptions();
        options.Dither = mode;
        screen.SetZoom(1);
        // At zoom 3 each pixel must equal the zoom 1 pixel at (x / 3, y / 3). Dithering is
        // therefore done once at panel resolution and then enlarged in 3 x 3 blocks, not redone on
        // the enlarged picture.
        const QImage one = RenderScreen(screen, options);
        screen.SetZoom(3);
        const QImage three = RenderScreen(screen, options);
        ASSERT_EQ(three.size(), one.size() * 3);
        for (int y = 0; y < three.height(); ++y)
            for (int x = 0; x < three.width(); ++x)
                ASSERT_EQ(three.pixel(x, y), one.pixel(x / 3, y / 3)) << x << "," << y;
    }
}

TEST_F(Pictures, DitheringTakesTheBandingAway)
{
    const QImage source = Gradient(240, 320);
    // How much truncated banding there is, measured against the source. It must exceed 1.0 so
    // there is banding to remove.
    const double truncated = BandingError(source, PanelColours(source));
    EXPECT_GT(truncated, 1.0);
    for (const TDither mode : {TDither::Ordered, TDither::Diffusion}) {
        const QImage dithered = Dithered(source, mode);
        // Dithered output already consists of panel colours: reducing it again changes nothing.
        EXPECT_EQ(PanelColours(dithered), dithered.convertToFormat(QImage::Format_RGB32));
        // Each mode must cut the banding to under a third of truncation's.
        EXPECT_LT(BandingError(source, dithered), truncated / 3) << DitherName(mode).toStdString();
    }
    // With no dithering the picture comes back unchanged.
    EXPECT_EQ(Dithered(source, TDither::None), source);
}

// A part of a screen dithered alone (an animation frame over the splash picture) matches the whole.
TEST_F(Pictures, OrderedDitheringOfAPartMatchesTheWhole)
{
    const QImage whole = Gradient(240, 320);
    const QRect part(37, 21, 50, 40);
    // Passing the part's top-left (37, 21) as the origin makes the ordered pattern line up with
    // the whole screen, so the dithered part equals the same rectangle cut from the dithered
    // whole.
    EXPECT_EQ(Dithered(whole.copy(part), TDither::Ordered, part.topLeft()),
              Dithered(whole, TDither::Ordered).copy(part));
}

// The dithered pixels themselves, held by a hash of each case: a faster ditherer must give the same
// bytes, in whole pictures, at an origin, over transparency and in blocks at a zoom.
TEST_F(Pictures, DitheredPixelsStayTheSame)
{
    // Noise drives the spread error to both ends of the range, where it is clamped.
    QImage noise(97, 61, QImage::Format_RGB888);
    // A fixed seed makes the noise, and so the hashes, the same on every run.
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < 3 * noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte of each step is used. Values under 40 become 0 and over 215 become 255,
            // so the extremes occur often.
            noise.scanLine(y)[x] = uchar(seed >> 24 < 40 ? 0 : seed >> 24 > 215 ? 255 : seed >> 24);
        }
    auto screen = [&](TDither mode, int zoom) {
        TLCD lcd;
        lcd.Background = Gradient(240, 320);
        TElement* image = lcd.AddElement(ekImage, 0, 0);
        image->PanelX = 13, image->PanelY = 7, image->PanelW = 60, image->PanelH = 50;
        image->Picture = Translucent(60, 50);
        // An opaque picture stretched and cut off by the screen's right edge.
        TElement* cut = lcd.AddElement(ekImage, 0, 0);
        // 190 + 100 = 290 runs past the 240-pixel panel, and the 70 x 45 picture is stretched to
        // 100 x 60.
        cut->PanelX = 190, cut->PanelY = 100, cut->PanelW = 100, cut->PanelH = 60;
        cut->Picture = Gradient(70, 45);
        lcd.SetZoom(zoom);
        TRenderOptions options = BackgroundPictureOptions();
        options.Dither = mode;
        return RenderScreen(lcd, options);
    };
    // The red, green and blue bytes of every pixel, rows top first.
    auto hash = [](const QImage& picture) {
        // Converting to RGB888 keeps alpha and the source format out of the hash.
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (int y = 0; y < rgb.height(); ++y)
            h.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), 3 * rgb.width()));
        return h.result().toHex().toStdString();
    };
    const struct
    {
        const char* Name;
        QImage Picture;
        const char* Sha1;
    } cases[] = {
        {"gradient, ordered", Dithered(Gradient(240, 320), TDither::Ordered),
         "785354f23e865369a8c4c4cd85b64fe2d72eaac0"},
        {"gradient, ordered at (3, 5)", Dithered(Gradient(240, 320), TDither::Ordered, QPoint(3, 5)),
         "6dbd17ff3f0018c1529427400d14e000bbbbd634"},
        {"gradient, diffusion", Dithered(Gradient(240, 320), TDither::Diffusion),
         "25928c93e983f015c0307b9d8bdf11e549d2250d"},
        {"noise, ordered", Dithered(noise, TDither::Ordered),
         "ee4c05d178a2347f6b44b82c7d3161308bbc0ffe"},
        {"noise, diffusion", Dithered(noise, TDither::Diffusion),
         "3c737414dbacc1208261c30aedc6b9be931cd20e"},
        {"screen, ordered", screen(TDither::Ordered, 1),
         "d3ba80a3dceef1f348d924c09ecd61490381fd97"},
        {"screen, diffusion", screen(TDither::Diffusion, 1),
         "13c424389bc3ddb30297e8cf36c49574dbebca70"},
        {"screen at zoom 3, ordered", screen(TDither::Ordered, 3),
         "635fa74733570d18aa1f20e90ba9123110978f0c"},
        {"screen at zoom 3, diffusion", screen(TDither::Diffusion, 3),
         "428a1f0219ef248c9dfc20caeb5bdc0e199528d3"},
    };
    // Each case is compared with its stored SHA-1, and a failure names the case.
    for (const auto& c : cases)
        EXPECT_EQ(hash(c.Picture), c.Sha1) << c.Name;
}

// ---- the project's setting ----------------------------------------------------------------------

TEST_F(Pictures, DitheringIsKeptInTheProjectFileAndItsText)
{
    TLCDList list;
    TLCD powerFail;
    list.AddScreen(240, 320);
    SplashSettings splash;
    const QByteArray none = ProjectBytes(list, powerFail, splash);
    // Bytes 300 to 547 stay zero when there is no dithering.
    EXPECT_EQ(none.mid(300, 248), QByteArray(248, '\0')); // older files and older readers: untouched
    // The project's text holds no dither entry when the mode is none.
    EXPECT_FALSE(ProjectJson(none).contains("dither"));

    for (const TDither mode : {TDither::Ordered, TDither::Diffusion}) {
        SCOPED_TRACE(DitherName(mode).toStdString());
        splash.Dither = mode;
        const QByteArray bytes = ProjectBytes(list, powerFail, splash);
        // Byte 300 holds the mode's number, and the checks below show every other byte is
        // unchanged.
        EXPECT_EQ(quint8(bytes[300]), quint8(mode));
        EXPECT_EQ(bytes.left(300), none.left(300));
        EXPECT_EQ(bytes.mid(301), none.mid(301));
        TLCDList back;
        TLCD backPower;
        // Reading the bytes back gives the same mode in the splash settings.
        EXPECT_EQ(LoadProjectBytes(bytes, "p", back, backPower).Splash.Dither, mode);
        const QByteArray json = ProjectJson(bytes);
        EXPECT_TRUE(json.contains("\"dither\": \"" + DitherName(mode).toLatin1() + "\"")) << json.left(200).toStdString();
        // Turning the text back into bytes gives exactly the bytes it was made from.
        EXPECT_EQ(ProjectBytesFromJson(json, "p.json"), bytes);
    }
    // A value no designer writes reads as none.
    QByteArray odd = none;
    // 9 is not a mode the loader knows, and it reads as none instead of failing.
    odd[300] = char(9);
    TLCDList back;
    TLCD backPower;
    EXPECT_EQ(LoadProjectBytes(odd, "p", back, backPower).Splash.Dither, TDither::None);
    QByteArray badJson = ProjectJson(none);
    // An unknown dither name put just inside the first brace must make the conversion fail with a
    // TError that mentions dither.
    badJson.insert(badJson.indexOf('{') + 1, "\"dither\": \"sparkle\",");
    EXPECT_TRUE(ErrorOf([&] { ProjectBytesFromJson(badJson, "p.json"); }).contains("dither"));
}

TEST_F(Pictures, ChangingTheDitheringIsAStepThatUndoes)
{
    TProject project;
    project.Screens().AddScreen(240, 320);
    // Counts DitherChanged signals for the whole test: the change, the undo and the redo make 3,
    // and the repeated change adds none.
    QSignalSpy changed(&project, &TProject::DitherChanged);
    ChangeDither(project, TDither::Diffusion);
    EXPECT_EQ(project.Dither(), TDither::Diffusion);
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(project.GatherSplash().Dither, TDither::Diffusion);
    ChangeDither(project, TDither::Diffusion); // no change, no step
    // The first change made the only step, so undo goes straight back to none.
    ASSERT_EQ(project.UndoStack().count(), 1);
    project.UndoStack().undo();
    EXPECT_EQ(project.Dither(), TDither::None);
    // Undoing to where the project began clears the modified mark.
    EXPECT_FALSE(project.Modified());
    project.UndoStack().redo();
    EXPECT_EQ(project.Dither(), TDither::Diffusion);
    EXPECT_EQ(changed.count(), 3);
    // The mode also reaches the job Generate would run.
    EXPECT_EQ(project.GenerateJob({}).Dither, TDither::Diffusion);

    // Saving and opening carry the mode in the file, and New resets it to none.
    project.Save(Path("p.lcd"));
    TProject opened;
    opened.Open(Path("p.lcd"));
    EXPECT_EQ(opened.Dither(), TDither::Diffusion);
    opened.New();
    EXPECT_EQ(opened.Dither(), TDither::None);
}

} // namespace
