// The picture files users' tools write, in every common layout, against the pixels an independent
// decoder (ImageMagick, see tools/mkpicturevariants.sh) reads from the same files.

#include "base/gifdecode.h"
#include "base/picturefile.h"
#include "testutil.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct TVariant
{
    const char* File;
    int Tolerance; // largest difference allowed in any channel: 0 for lossless files
};

QString PicturePath(const QString& name)
{
    return testutil::FixturePath(QStringLiteral("pictures/") + name);
}

QImage Expected(const QString& name)
{
    QImage expected(PicturePath(name), "png");
    return expected.convertToFormat(QImage::Format_ARGB32);
}

// Compares every pixel; a transparent reference pixel counts as white when the decoder gives no
// alpha by design (a GIF frame's transparent pixels are white).
void ExpectSamePixels(const QImage& actual, const QImage& expected, int tolerance, bool alphaOnWhite = false)
{
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(actual.size(), expected.size());
    const QImage got = actual.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    QString where;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            QRgb want = expected.pixel(x, y);
            if (alphaOnWhite && qAlpha(want) == 0)
                want = qRgb(255, 255, 255);
            const QRgb have = got.pixel(x, y);
            const int diff = std::max({std::abs(qRed(want) - qRed(have)), std::abs(qGreen(want) - qGreen(have)),
                                       std::abs(qBlue(want) - qBlue(have)), std::abs(qAlpha(want) - qAlpha(have))});
            if (diff > worst) {
                worst = diff;
                where = QString::asprintf("(%d,%d): want #%08x, have #%08x", x, y, want, have);
            }
        }
    EXPECT_LE(worst, tolerance) << qPrintable(where);
}

class PictureVariants : public testing::TestWithParam<TVariant>
{
};

TEST_P(PictureVariants, DecodeAsTheReferenceDoes)
{
    const TVariant& v = GetParam();
    const QString file = QString::fromLatin1(v.File);
    const QImage picture = LoadPictureFile(PicturePath(file));
    const QString base = file.left(file.lastIndexOf(QLatin1Char('.')));
    ExpectSamePixels(picture, Expected(base + QStringLiteral(".expected.png")), v.Tolerance);
}

// The same decoder library gives the reference's pixels exactly; builds of it with other transforms
// may round differently. Every JPEG case has its own picture, so one shown turned or mirrored differs
// by far more than this.
constexpr int JpegTolerance = 2;

INSTANTIATE_TEST_SUITE_P(
    Files, PictureVariants,
    testing::Values(TVariant{"bmp1.bmp", 0}, TVariant{"bmp4.bmp", 0},
                    TVariant{"bmp4rle.bmp", 0}, TVariant{"bmp8.bmp", 0},
                    TVariant{"bmp8rle.bmp", 0}, TVariant{"bmp16_555.bmp", 0},
                    TVariant{"bmp16_565.bmp", 0}, TVariant{"bmp24.bmp", 0},
                    TVariant{"bmp24topdown.bmp", 0}, TVariant{"bmp32.bmp", 0},
                    TVariant{"bmp32alpha.bmp", 0}, TVariant{"bmp24os2.bmp", 0},
                    TVariant{"bmp4os2.bmp", 0}, TVariant{"jpeg_baseline.jpg", JpegTolerance},
                    TVariant{"jpeg_progressive.jpg", JpegTolerance},
                    TVariant{"jpeg_grey.jpg", JpegTolerance},
                    TVariant{"jpeg_cmyk.jpg", JpegTolerance},
                    TVariant{"jpeg_exif2.jpg", JpegTolerance},
                    TVariant{"jpeg_exif3.jpg", JpegTolerance},
                    TVariant{"jpeg_exif4.jpg", JpegTolerance},
                    TVariant{"jpeg_exif5.jpg", JpegTolerance},
                    TVariant{"jpeg_exif6.jpg", JpegTolerance},
                    TVariant{"jpeg_exif6_bigendian.jpg", JpegTolerance},
                    TVariant{"jpeg_exif7.jpg", JpegTolerance},
                    TVariant{"jpeg_exif8.jpg", JpegTolerance}),
    [](const testing::TestParamInfo<TVariant>& info) {
        std::string name = info.param.File;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Every frame as a viewer shows it, composed over the frames before it: disposal methods (kept,
// given back to the background, put back as before), transparent colours, frames smaller than the
// screen at their own places, local colour tables and interlaced rows. The reference's transparent
// background is white here.
TEST(GifVariants, EveryFrameDecodesAsTheReference)
{
    const struct
    {
        const char* Name;
        size_t Frames;
    } cases[] = {{"gif_disposal", 4},
                 {"gif_interlaced", 4},
                 {"gif_offsets", 4},
                 {"gif_offsets_interlaced", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const DecodedGif gif = DecodeGif(PicturePath(QString::fromLatin1(c.Name) + QStringLiteral(".gif")));
        ASSERT_EQ(gif.Frames.size(), c.Frames);
        for (size_t i = 0; i < gif.Frames.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSamePixels(gif.Frames[i],
                             Expected(QString::asprintf("%s.%zu.expected.png", c.Name, i)), 0, true);
        }
    }
}

} // namespace
