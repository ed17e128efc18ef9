/*
 * Runs the tarvolt-cli "convert" command as a child process on pictures written to a temporary
 * folder, then checks its exit status, its standard error and the 16-bit output file. Each test
 * gets a fresh QTemporaryDir with a private "runtime" folder made in SetUp. Run starts the program
 * with the offscreen Qt platform and that folder as XDG_RUNTIME_DIR, and returns a TRun. The
 * expected file is computed in the test from the same picture, pixel by pixel through
 * ColorTo16bit, so any misplaced row, column or byte order shows as a mismatch at a named pixel.
 */
#include "base/picturepixels.h"
#include "base/urgb.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using testutil::ReadAll;
using testutil::WriteAll;

namespace {

struct TRun
{
    // Stays -1 when the process timed out or crashed, so such a run never passes a check for
    // status 0 or 1.
    int Status = -1;
    QByteArray Out, Err;
};

class CliConvert : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("runtime"));
        // Owner-only access to the folder that becomes the child's XDG_RUNTIME_DIR; successful
        // runs are then expected to leave standard error empty, as the first test checks.
        QFile::setPermissions(dir.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    TRun Run(const QStringList& args) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", Path("runtime")); // keeps Qt's start-up notes off stderr
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"), QStringList{"convert"} + args);
        TRun run;
        // On timeout the process is killed and waited for briefly before the QProcess goes out of
        // scope, and the run is reported with Status -1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "tarvolt-cli did not finish";
            return run;
        }
        // A crash counts as -1 rather than whatever exit code QProcess holds.
        run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.Out = process.readAllStandardOutput();
        run.Err = process.readAllStandardError();
        return run;
    }

    // A picture whose pixels nearly all differ.
    static QImage Pattern(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB888);
        // Red steps 13 per column and wraps at 256, green steps 3 per row, blue is x + y; pixel
        // (20, 1), for example, is red 260 & 0xFF = 4, green 3, blue 21.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, qRgb((x * 13) & 0xFF, (y * 3) & 0xFF, (x + y) & 0xFF));
        return img;
    }

    // Checks that the 16-bit file holds `picture`, top row first, little-endian.
    static void ExpectFileHolds(const QByteArray& bytes, const QImage& picture)
    {
        // The size is checked first, at two bytes per pixel: 240 x 320 gives 153600, the count the
        // first test expects.
        ASSERT_EQ(bytes.size(), qsizetype(picture.width()) * picture.height() * 2);
        const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x, p += 2) {
                const QRgb rgb = picture.pixel(x, y);
                // Packs red into the low byte, green into the next and blue into bits 16 to 23,
                // the form ColorTo16bit takes.
                const TColor color =
                    TColor(qRed(rgb)) | (TColor(qGreen(rgb)) << 8) | (TColor(qBlue(rgb)) << 16);
                ASSERT_EQ(qFromLittleEndian<quint16>(p), ColorTo16bit(color)) << x << "," << y;
            }
    }

    QTemporaryDir dir;
};

TEST_F(CliConvert, WritesEveryPixelTopRowFirst)
{
    const QImage picture = Pattern(240, 320);
    ASSERT_TRUE(picture.save(Path("screen.bmp"), "BMP"));
    const TRun run = Run({Path("screen.bmp"), "-o", Path("screen.bin")});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Err, "");
    const QByteArray bytes = ReadAll(Path("screen.bin"));
    EXPECT_EQ(bytes.size(), 153600);
    ExpectFileHolds(bytes, picture);
}

TEST_F(CliConvert, StretchesToTheGivenSize)
{
    const QImage picture = Pattern(120, 160);
    ASSERT_TRUE(picture.save(Path("small.bmp"), "BMP"));
    const TRun run = Run({"--size", "240x320", Path("small.bmp"), "-o", Path("big.bin")});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // The expected picture is ScaledCopy of the small one, so this holds only while the command
    // stretches exactly as ScaledCopy does.
    ExpectFileHolds(ReadAll(Path("big.bin")), ScaledCopy(picture, 240, 320));
}

TEST_F(CliConvert, FailuresGiveOneLineAndWriteNothing)
{
    ASSERT_TRUE(Pattern(8, 8).save(Path("ok.bmp"), "BMP"));
    ASSERT_TRUE(Pattern(8, 8).save(Path("other.tga"), "BMP")); // a picture, under a name not of ours
    WriteAll(Path("bad.jpg"), "this is not a JPEG");
    ASSERT_TRUE(Pattern(8, 8).save(Path("good.png"), "PNG"));
    const QByteArray png = ReadAll(Path("good.png"));
    // Dropping the last 20 bytes leaves a PNG whose start is valid but whose end is missing.
    WriteAll(Path("cut.png"), png.left(png.size() - 20));
    const QString out = Path("out.bin");
    const QString missingFolder = Path("nowhere/out.bin");

    struct Case
    {
        QStringList args;
        QString named;
        const char* reason;
    };
    const Case cases[] = {
        {{Path("missing.bmp"), "-o", out}, "missing.bmp", "no such file"},
        {{Path("other.tga"), "-o", out}, "other.tga", "not a BMP, JPEG or PNG"},
        {{Path("bad.jpg"), "-o", out}, "bad.jpg", "JPEG error #"},
        {{Path("cut.png"), "-o", out}, "cut.png", "PNG image is not valid"},
        {{Path("ok.bmp"), "-o", out, "--dither", "fancy"}, "fancy", "--dither"},
        {{Path("ok.bmp"), "-o", missingFolder}, "nowhere", "Cannot create file"},
        {{Path("ok.bmp")}, "ok.bmp", "-o"},
        {{Path("ok.bmp"), "-o"}, "-o", "needs a value"},
        {{Path("ok.bmp"), "-o", out, "--size", "0x320"}, "0x320", "--size"},
        {{Path("ok.bmp"), "-o", out, "--size", "240*320"}, "240*320", "--size"},
        {{Path("ok.bmp"), "-o", out, "--size", "99999x99999"}, "99999x99999", "--size"},
        {{Path("ok.bmp"), "-o", out, "--colour"}, "--colour", "unknown option"},
        {{Path("ok.bmp"), Path("other.tga"), "-o", out}, "other.tga", "unexpected argument"},
        {{}, "IMAGE", "no IMAGE"},
    };
    for (const Case& c : cases) {
        const TRun run = Run(c.args);
        const QString err = QString::fromUtf8(run.Err);
        const QString what = c.args.join(' ');
        EXPECT_EQ(run.Status, 1) << what.toStdString();
        // Exactly one newline: each failure is reported on a single line, and 416 checks that the
        // line is terminated.
        EXPECT_EQ(err.count('\n'), 1) << what.toStdString() << ": " << err.toStdString();
        EXPECT_TRUE(err.endsWith('\n')) << what.toStdString();
        EXPECT_TRUE(err.contains(c.named) && err.contains(c.reason))
            << what.toStdString() << ": " << err.toStdString();
        // No case may create out.bin, not even the ones whose fault is found only after the
        // picture is read.
        EXPECT_FALSE(QFile::exists(out)) << what.toStdString();
    }
    // After all fourteen failures the folder holds only the inputs and "runtime": no partial or
    // temporary output is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"bad.jpg", "cut.png", "good.png", "ok.bmp", "other.tga", "runtime"}));
}

// A PNG's transparency lies on black, as a picture alone is shown; --dither dithers its pixels.
TEST_F(CliConvert, PngWithTransparencyAndDithering)
{
    QImage picture(64, 48, QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgba(x * 4, y * 5, 128, (x * 4 + y) & 0xFF));
    ASSERT_TRUE(picture.save(Path("logo.png"), "PNG"));
    const QImage onBlack = OnColour(picture, qRgb(0, 0, 0));
    for (const char* mode : {"none", "ordered", "diffusion"}) {
        SCOPED_TRACE(mode);
        const TRun run = Run({Path("logo.png"), "-o", Path("logo.bin"), "--dither", mode});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        // The expected file is the picture laid on black and then dithered the same way, so the
        // command must do both steps in that order.
        ExpectFileHolds(ReadAll(Path("logo.bin")), Dithered(onBlack, *DitherFromName(mode)));
    }
    // Makes sure ordered dithering really alters this picture; otherwise the loop above could pass
    // without any dithering taking place.
    EXPECT_NE(Dithered(onBlack, TDither::Ordered), onBlack);
}

TEST_F(CliConvert, FailureKeepsTheOldOutputFile)
{
    WriteAll(Path("bad.bmp"), "BM but nothing after it");
    WriteAll(Path("old.bin"), "previous contents");
    const TRun run = Run({Path("bad.bmp"), "-o", Path("old.bin")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.contains("Bitmap image is not valid")) << run.Err.toStdString();
    // A failed conversion leaves an existing output file untouched.
    EXPECT_EQ(ReadAll(Path("old.bin")), "previous contents");
}

} // namespace
