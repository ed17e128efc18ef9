/*
 * Tests TAnimation and the splash composition against GIF files that gifwriter writes into a
 * temporary folder. Loading should give one full-screen picture per frame, with a caption, and
 * exactly one OnModified call. A refused file should throw TError and leave the loaded animation,
 * its position and its frame counter as they were. Tick, SetSpeed, DeleteFrame and Clear are
 * followed through the frame counter, and through what WriteAnimationFiles then writes: anime.bin
 * plus one a<N>.bin file of 16-bit pixels per frame. KeepOnPicture and ComposeAnimationFrame are
 * checked on their own.
 */
#include <QDir>
#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <gtest/gtest.h>

#include "gifwriter.h"
#include "base/terror.h"
#include "output/animation.h"
#include "output/dragrules.h"
#include "output/splash.h"
#include "testutil.h"

using gifwriter::Frame;
using gifwriter::Gif;
using gifwriter::SolidFrame;

namespace {

// The colours are ARGB values with full alpha, so they compare directly with QImage::pixel
// results.
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// Three 32 x 32 frames on white (the key of a frame whose bottom-left pixel is white), each with a
// 16 x 16 square in the middle: red, green, blue.
Gif Wheel()
{
    Gif g;
    g.Width = g.Height = 32;
    g.GlobalMap = {kRed, kGreen, kBlue, kWhite};
    for (quint8 i = 0; i < 3; ++i) {
        // Index 3 is white in this map, so each frame starts all white before its middle square
        // gets indices 0, 1 or 2.
        Frame f = SolidFrame(0, 0, 32, 32, 3);
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x)
                f.Pixels[size_t(y * 32 + x)] = i;
        g.Frames.push_back(f);
    }
    return g;
}

quint16 PixelAt(const QByteArray& file, int width, int x, int y)
{
    // Each pixel takes two bytes, row after row, and testutil::U16 reads the value at the byte
    // offset computed here.
    return testutil::U16(file, 2 * (qsizetype(y) * width + x));
}

class AnimationTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Writes a GIF into the temporary folder and returns its path.
    QString Make(const QString& name, const Gif& gif)
    {
        const QString path = Path(name);
        EXPECT_TRUE(gifwriter::WriteGif(path, gif));
        return path;
    }

    QString Output() const { return dir.filePath("out"); }

    // Each test gets a fresh folder, splash and animation from the fixture, so no state passes
    // from one test to the next.
    QTemporaryDir dir;
    TSplash splash;
    TAnimation anim;
};

// --- loading -------------------------------------------------------------------------------------

TEST_F(AnimationTest, WheelExampleGivesCaptionsFramesAndHeader)
{
    int modified = 0;
    // The counter records how many times loading and dragging notify a change. Loading raises
    // exactly one notification.
    anim.OnModified = [&] { ++modified; };
    const QString file = Make("wheel.gif", Wheel());
    anim.LoadAnimation(file);
    EXPECT_EQ(modified, 1);
    ASSERT_EQ(anim.FrameCount(), 3);
    EXPECT_EQ(anim.FileName(), file);
    EXPECT_EQ(anim.FrameSize(), QSize(32, 32));
    EXPECT_TRUE(anim.PreviewVisible());
    EXPECT_TRUE(anim.TimerActive());
    const QStringList captions = {"wheel-0.bmp", "wheel-1.bmp", "wheel-2.bmp"};
    const QRgb colours[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(anim.Frames()[size_t(i)].Caption, captions[i]);
        EXPECT_EQ(anim.Frames()[size_t(i)].Picture.pixel(16, 16), colours[i]) << i;
    }

    // The drag moves the position by the difference between the two points, (100, 200) from (0,
    // 0). Together with EndDrag it raises exactly one more notification.
    anim.Drag(QPoint(5, 5), QPoint(105, 205), splash.ScreenSize());
    anim.EndDrag();
    EXPECT_EQ(modified, 2);
    EXPECT_EQ(anim.Position(), QPoint(100, 200));

    anim.WriteAnimationFiles(Output(), splash);
    const QDir out(Output());
    for (const char* name : {"a00.bin", "a01.bin", "a02.bin"})
        EXPECT_EQ(QFileInfo(out.filePath(name)).size(), 2048) << name;
    EXPECT_FALSE(out.exists("a03.bin"));
    // The bytes are a frame count of 3, then five little-endian 16-bit values: 100, 100, 200, 32,
    // 32. These match speed 100, position (100, 200) and frame size 32 x 32.
    EXPECT_EQ(testutil::ReadAll(out.filePath("anime.bin")),
              QByteArray::fromHex("0364006400c80020002000"));
    // 0x07E0 is pure green in 5-6-5 form, the middle square of frame 1.
    EXPECT_EQ(PixelAt(testutil::ReadAll(out.filePath("a01.bin")), 32, 16, 16), 0x07E0);
}

TEST_F(AnimationTest, CaptionsDropFolderAndLastExtension)
{
    // Only the last extension is cut, so "my.spin.gif" gives captions of the form
    // "my.spin-<index>.bmp".
    anim.LoadAnimation(Make("my.spin.gif", Wheel()));
    EXPECT_EQ(anim.Frames()[2].Caption, "my.spin-2.bmp");
}

// A frame smaller than the screen shows at its own place, over what the frames before it left;
// where no frame has painted, the frame is white.
TEST_F(AnimationTest, SmallFramesShowAtTheirPlaceOverTheFramesBefore)
{
    Gif g;
    g.Width = g.Height = 32;
    g.GlobalMap = {kWhite, kRed, kGreen, kBlue};
    // This frame covers x 5..24 and y 7..16 in red. The checks below test its inner corners and
    // the first pixel outside each edge.
    g.Frames.push_back(SolidFrame(5, 7, 20, 10, 1));
    g.Frames.push_back(SolidFrame(0, 20, 4, 4, 2));
    anim.LoadAnimation(Make("small.gif", g));
    ASSERT_EQ(anim.FrameCount(), 2);
    const QImage& first = anim.Frames()[0].Picture;
    const QImage& second = anim.Frames()[1].Picture;
    ASSERT_EQ(first.size(), QSize(32, 32));
    EXPECT_EQ(first.pixel(5, 7), kRed);
    EXPECT_EQ(first.pixel(24, 16), kRed);
    EXPECT_EQ(first.pixel(4, 7), kWhite);
    EXPECT_EQ(first.pixel(25, 16), kWhite);
    EXPECT_EQ(first.pixel(5, 17), kWhite);
    // At (0, 20) no frame has painted yet, so the first picture is white there even though the
    // second frame will cover it.
    EXPECT_EQ(first.pixel(0, 20), kWhite);
    EXPECT_EQ(second.pixel(5, 7), kRed); // kept from the frame before
    EXPECT_EQ(second.pixel(24, 16), kRed);
    EXPECT_EQ(second.pixel(0, 20), kGreen);
    EXPECT_EQ(second.pixel(3, 23), kGreen);
    // Column 4 is just right of the 4 x 4 frame at (0, 20), so it keeps the white of the first
    // picture.
    EXPECT_EQ(second.pixel(4, 23), kWhite);
}

TEST_F(AnimationTest, DecodesColourMapsTransparencyAndInterlace)
{
    Gif g;
    g.Width = 4;
    g.Height = 10;
    g.GlobalMap = {kRed, kGreen, kBlue, kBlack};
    // Frame 0: index 1 transparent (white), others from the global map.
    Frame f0 = SolidFrame(0, 0, 4, 10, 0);
    // Pixel (0, 0) has the transparent index, and nothing earlier lies beneath it, so it must come
    // out white.
    f0.Pixels[0] = 1;
    f0.Pixels[1] = 2;
    f0.Transparent = 1;
    // Frame 1: no control block, so index 1 is green again; local map wins over the global one.
    Frame f1 = SolidFrame(0, 0, 4, 10, 1);
    // Index 1 of this local map is blue, so pixel (0, 0) must be blue, not the global map's green.
    f1.LocalMap = {kBlack, kBlue};
    // Frame 2: interlaced, each row its own index.
    Frame f2 = SolidFrame(0, 0, 4, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 4; ++x)
            f2.Pixels[size_t(y * 4 + x)] = quint8(y % 4);
    f2.Interlace = true;
    // The fourth frame has no local map, so it must fall back to the global map rather than keep
    // frame 1's.
    g.Frames = {f0, f1, f2, SolidFrame(0, 0, 4, 10, 1)};
    anim.LoadAnimation(Make("maps.gif", g));
    ASSERT_EQ(anim.FrameCount(), 4);
    const auto& fr = anim.Frames();
    EXPECT_EQ(fr[0].Picture.pixel(0, 0), kWhite);
    EXPECT_EQ(fr[0].Picture.pixel(1, 0), kBlue);
    EXPECT_EQ(fr[0].Picture.pixel(2, 0), kRed);
    EXPECT_EQ(fr[1].Picture.pixel(0, 0), kBlue);
    const QRgb rows[] = {kRed, kGreen, kBlue, kBlack};
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(fr[2].Picture.pixel(3, y), rows[y % 4]) << "row " << y;
    EXPECT_EQ(fr[3].Picture.pixel(0, 0), kGreen);
}

TEST_F(AnimationTest, Accepts255FramesAndNames101stFrameA100)
{
    Gif g;
    g.Width = g.Height = 1;
    g.GlobalMap = {kRed, kGreen};
    // 255 is the largest frame count accepted; the case with 256 frames below is refused.
    g.Frames.assign(255, SolidFrame(0, 0, 1, 1, 0));
    anim.LoadAnimation(Make("many.gif", g));
    EXPECT_EQ(anim.FrameCount(), 255);
    EXPECT_EQ(anim.Frames()[254].Caption, "many-254.bmp");

    anim.WriteAnimationFiles(Output(), splash);
    const QDir out(Output());
    // File numbers have at least two digits: a99 and then a100, not a zero-padded a099.
    EXPECT_TRUE(out.exists("a99.bin"));
    EXPECT_TRUE(out.exists("a100.bin"));
    EXPECT_TRUE(out.exists("a254.bin"));
    // The frame count is stored in the first byte of anime.bin, and 255 still fits in it.
    EXPECT_EQ(quint8(testutil::ReadAll(out.filePath("anime.bin"))[0]), 255);
}

// --- refused files -------------------------------------------------------------------------------

struct BadGif
{
    const char* name;
    std::function<QByteArray(AnimationTest&)> make; // file bytes; empty: no file at all
    const char* message;                           // part of the error text
};

TEST_F(AnimationTest, RefusedFileKeepsPreviousAnimation)
{
    // Writes a valid GIF through gifwriter and reads its bytes back, so each case can damage a
    // real file.
    auto bytesOf = [this](const Gif& g) { return testutil::ReadAll(Make("tmp.gif", g)); };
    auto oneFrame = [](int w, int h) {
        Gif g;
        g.Width = w;
        g.Height = h;
        g.GlobalMap = {kRed, kGreen, kBlue, kWhite};
        g.Frames.push_back(SolidFrame(0, 0, w, h, 3));
        return g;
    };
    const BadGif cases[] = {
        {"missing file", [](AnimationTest&) { return QByteArray(); }, "Cannot decode GIF file"},
        {"not a GIF", [](AnimationTest&) { return QByteArray("PNG? no, just text"); }, "Data is not in GIF format"},
        {"truncated in a frame",
         [&](AnimationTest&) {
             QByteArray b = bytesOf(Wheel());
             // The file is kept only up to 14 bytes past where frame 1's image descriptor begins,
             // so reading stops inside the second frame.
             return b.left(gifwriter::ImageDescriptorOffset(b, 1) + 14);
         },
         "Failed to read"},
        {"empty logical screen",
         [&](AnimationTest&) {
             QByteArray b = bytesOf(oneFrame(4, 4));
             // In a GIF header, bytes 6 and 8 hold the logical screen's width and height. A width
             // of 0 makes the screen empty.
             gifwriter::Put16(b, 6, 0);
             return b;
         },
         "logical screen is empty"},
        {"logical screen too large",
         [&](AnimationTest&) {
             QByteArray b = bytesOf(oneFrame(4, 4));
             // 321 is one past the 320 limit named in the expected message.
             gifwriter::Put16(b, 8, 321);
             return b;
         },
         "larger than 320 x 320"},
        {"frame right of the logical screen",
         [&](AnimationTest&) {
             QByteArray b = bytesOf(oneFrame(8, 8));
             gifwriter::Put16(b, 6, 7); // screen 7 wide, frame 8 wide at 0
             return b;
         },
         "does not lie within the logical screen of 7 x 8"},
        {"frame offset past the logical screen",
         [&](AnimationTest&) {
             QByteArray b = bytesOf(oneFrame(8, 8));
             gifwriter::Put16(b, gifwriter::ImageDescriptorOffset(b) + 3, 65535); // top
             return b;
         },
         "does not lie within"},
        {"empty frame",
         [&](AnimationTest&) {
             QByteArray b = bytesOf(oneFrame(8, 8));
             gifwriter::Put16(b, gifwriter::ImageDescriptorOffset(b) + 5, 0); // width
             return b;
         },
         "Frame 0 is empty"},
        {"no colour map",
         [&](AnimationTest&) {
             QByteArray b = bytesOf(oneFrame(4, 4));
             // The frame has no local map either, so once the global map is dropped, frame 0 has
             // no colours at all.
             gifwriter::DropGlobalMap(b);
             return b;
         },
         "Frame 0 has no colour map"},
        {"colour beyond the map",
         [&](AnimationTest&) {
             Gif g = oneFrame(4, 4); // index 3 of a 4-colour map, map then cut to 2
             QByteArray b = bytesOf(g);
             gifwriter::HalveGlobalMap(b);
             return b;
         },
         "uses colour 3, beyond its colour map of 2 colours"},
        {"no frame",
         [&](AnimationTest&) {
             Gif g = oneFrame(4, 4);
             g.Frames.clear();
             return bytesOf(g);
         },
         "holds no frame"},
        {"256 frames",
         [&](AnimationTest&) {
             Gif g = oneFrame(1, 1);
             // One frame more than the 255 accepted by Accepts255FramesAndNames101stFrameA100.
             g.Frames.assign(256, SolidFrame(0, 0, 1, 1, 0));
             return bytesOf(g);
         },
         "more than 255 frames"},
    };

    const QString wheel = Make("wheel.gif", Wheel());
    for (const BadGif& c : cases) {
        SCOPED_TRACE(c.name);
        // For each case the wheel is reloaded, moved and ticked twice, so the counter is 2. This
        // gives a known state that the refused load must leave alone.
        anim.LoadAnimation(wheel);
        anim.SetPosition(QPoint(30, 40));
        anim.Tick();
        anim.Tick();
        int modified = 0;
        anim.OnModified = [&] { ++modified; };

        const QByteArray bytes = c.make(*this);
        const QString bad = Path("bad.gif");
        // The earlier case's file is removed first, so the "missing file" case, whose bytes are
        // empty, finds no file at all.
        QFile::remove(bad);
        if (!bytes.isEmpty())
            testutil::WriteAll(bad, bytes);
        try {
            anim.LoadAnimation(bad);
            ADD_FAILURE() << "accepted";
        } catch (const TError& e) {
            // The message must name both the fault and the refused file's path.
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.message))) << e.what();
            EXPECT_TRUE(e.Message().contains(bad)) << e.what();
        }
        EXPECT_EQ(modified, 0);
        EXPECT_EQ(anim.FrameCount(), 3);
        EXPECT_EQ(anim.FileName(), wheel);
        EXPECT_EQ(anim.Position(), QPoint(30, 40));
        EXPECT_EQ(anim.Counter(), 2);
        EXPECT_EQ(anim.Frames()[1].Picture.pixel(16, 16), kGreen);
        // The handler captures this pass's local counter, which no longer exists by the next pass.
        // That pass's LoadAnimation(wheel) runs before a new handler is set, so the old one has to
        // be cleared here.
        anim.OnModified = nullptr;
    }
}

// --- preview, speed, deletion, clearing ------------------------------------------------------------

TEST_F(AnimationTest, TicksCycleThroughFramesAndSpeedZeroStands)
{
    // With nothing loaded, Tick reports -1.
    EXPECT_EQ(anim.Tick(), -1); // nothing loaded
    anim.LoadAnimation(Make("wheel.gif", Wheel()));
    EXPECT_EQ(anim.Speed(), 100);
    EXPECT_EQ(anim.ShownFrame(), 0);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i)
        shown.push_back(anim.Tick());
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(anim.PreviewPicture().pixel(16, 16), kRed);

    anim.SetSpeed(0);
    EXPECT_FALSE(anim.TimerActive());
    // At speed 0 the timer stops and Tick keeps showing the current frame without moving the
    // counter.
    EXPECT_EQ(anim.Tick(), 0);
    EXPECT_EQ(anim.Tick(), 0);
    EXPECT_EQ(anim.Counter(), 1);

    anim.WriteAnimationFiles(Output(), splash);
    // Speed 0 and position (0, 0) are written as they are, and every frame file is still written.
    EXPECT_EQ(testutil::ReadAll(QDir(Output()).filePath("anime.bin")), QByteArray::fromHex("0300000000000020002000"));
    EXPECT_EQ(QFileInfo(QDir(Output()).filePath("a02.bin")).size(), 2048);

    // The speed is clamped to the range 0..65535 of a 16-bit value.
    anim.SetSpeed(-5);
    EXPECT_EQ(anim.Speed(), 0);
    anim.SetSpeed(70000);
    EXPECT_EQ(anim.Speed(), 65535);
}

TEST_F(AnimationTest, DeletingMiddleFrameKeepsOthersAndCounterInRange)
{
    anim.LoadAnimation(Make("wheel.gif", Wheel()));
    anim.Tick();
    anim.Tick(); // shown 1, counter 2
    // Indexes outside 0..FrameCount()-1 are refused, and nothing changes.
    EXPECT_FALSE(anim.DeleteFrame(3));
    EXPECT_FALSE(anim.DeleteFrame(-1));
    // Frame 2 moves down to index 1, so the counter drops from 2 to 1 and still points at the blue
    // frame.
    ASSERT_TRUE(anim.DeleteFrame(1));
    ASSERT_EQ(anim.FrameCount(), 2);
    EXPECT_EQ(anim.Frames()[0].Caption, "wheel-0.bmp");
    EXPECT_EQ(anim.Frames()[1].Caption, "wheel-2.bmp");
    EXPECT_EQ(anim.Frames()[1].Picture.pixel(16, 16), kBlue);
    EXPECT_EQ(anim.Counter(), 1); // still points at the blue frame
    EXPECT_EQ(anim.Tick(), 1);
    EXPECT_EQ(anim.Tick(), 0);

    anim.WriteAnimationFiles(Output(), splash);
    const QDir out(Output());
    EXPECT_TRUE(out.exists("a00.bin"));
    EXPECT_TRUE(out.exists("a01.bin"));
    EXPECT_FALSE(out.exists("a02.bin"));
    EXPECT_EQ(quint8(testutil::ReadAll(out.filePath("anime.bin"))[0]), 2);
    // 0x001F is blue, so a01.bin now holds the frame that was a02 before the deletion.
    EXPECT_EQ(PixelAt(testutil::ReadAll(out.filePath("a01.bin")), 32, 16, 16), 0x001F);

    // Deleting the last frame while the counter points at it wraps the counter to the start.
    anim.Tick(); // shows 1
    anim.Tick(); // shows 0, counter 1
    ASSERT_EQ(anim.Counter(), 1);
    // After this deletion the counter (1) equals the new frame count (1), so it wraps to 0 instead
    // of pointing past the end.
    ASSERT_TRUE(anim.DeleteFrame(1));
    EXPECT_EQ(anim.Counter(), 0);
    EXPECT_EQ(anim.ShownFrame(), 0);
    EXPECT_EQ(anim.Tick(), 0);
}

TEST_F(AnimationTest, ClearForgetsEverythingAndWritesNothing)
{
    anim.LoadAnimation(Make("wheel.gif", Wheel()));
    anim.Drag(QPoint(0, 0), QPoint(50, 60), splash.ScreenSize());
    int modified = 0;
    anim.OnModified = [&] { ++modified; };
    // Clear raises one notification and resets the position, file name, preview and timer.
    anim.Clear();
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(anim.FrameCount(), 0);
    EXPECT_TRUE(anim.FileName().isEmpty());
    EXPECT_EQ(anim.Position(), QPoint(0, 0));
    EXPECT_FALSE(anim.PreviewVisible());
    EXPECT_FALSE(anim.TimerActive());
    // With nothing loaded, the preview falls back to a 48 x 48 size.
    EXPECT_EQ(anim.PreviewSize(), QSize(48, 48));

    anim.WriteAnimationFiles(Output(), splash);
    // With no frames, nothing is written: neither anime.bin nor any frame file.
    EXPECT_FALSE(QDir(Output()).exists("anime.bin"));
    EXPECT_FALSE(QDir(Output()).exists("a00.bin"));
}

// --- dragging ------------------------------------------------------------------------------------

TEST(KeepOnPicture, ClampsEdgesWithRightAndBottomWinning)
{
    // Each case holds x between 0 and 240 minus the item's width, and y between 0 and 320 minus
    // its height. The far-edge limit is applied last, so an item larger than the picture ends at
    // negative coordinates.
    struct Case
    {
        QPoint in;
        QSize item;
        QPoint out;
    } cases[] = {
        {{300, 10}, {32, 32}, {208, 10}},   // right edge stops at 240
        {{-20, -5}, {32, 32}, {0, 0}},      // left and top
        {{10, 400}, {32, 32}, {10, 288}},   // bottom edge stops at 320
        {{-20, -5}, {300, 400}, {-60, -80}}, // larger than the picture: right and bottom win
        {{208, 288}, {32, 32}, {208, 288}}, // exactly at the corner stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnPicture(c.in, c.item, QSize(240, 320)), c.out) << c.in.x() << "," << c.in.y();
}

TEST_F(AnimationTest, DragPastRightEdgeStopsAt240)
{
    anim.LoadAnimation(Make("wheel.gif", Wheel()));
    anim.SetPosition(QPoint(200, 10));
    // The drag adds (50, 2) to (200, 10), giving (250, 12). x is then held at 240 - 32 = 208,
    // where the 32-wide preview touches the right edge.
    anim.Drag(QPoint(10, 10), QPoint(60, 12), QSize(240, 320));
    EXPECT_EQ(anim.Position(), QPoint(208, 12));
    EXPECT_EQ(anim.Position().x() + anim.PreviewSize().width(), 240);
}

// --- composition under the preview --------------------------------------------------------------

TEST_F(AnimationTest, FrameComposedOverSplashAndShownClockField)
{
    QImage blue(240, 320, QImage::Format_RGB32);
    blue.fill(kBlue);
    splash.SetPicture(blue);
    // With the clock shown, its fields become part of what lies under the animation, not just the
    // splash picture.
    splash.SetClockShown(true); // hours field 50 x 35 at (0, 0), sample "12"

    // 32 x 32 frame: white (the key, as its bottom-left pixel) with a red 10 x 10 square at (5, 10)
    // and one black pixel.
    Gif g;
    g.Width = g.Height = 32;
    g.GlobalMap = {kWhite, kRed, kBlack};
    // Index 0 is white, and since the bottom-left pixel is white, white becomes the key colour
    // left out of the frame.
    Frame f = SolidFrame(0, 0, 32, 32, 0);
    for (int y = 10; y < 20; ++y)
        for (int x = 5; x < 15; ++x)
            f.Pixels[size_t(y * 32 + x)] = 1;
    f.Pixels[size_t(30 * 32 + 30)] = 2;
    g.Frames.push_back(f);
    anim.LoadAnimation(Make("sq.gif", g));
    anim.SetPosition(QPoint(40, 0)); // x 40..71: the hours field's right end, blue, the minutes field

    anim.WriteAnimationFiles(Output(), splash);
    const QByteArray a00 = testutil::ReadAll(QDir(Output()).filePath("a00.bin"));
    ASSERT_EQ(a00.size(), 2048);
    // Each expected pixel is given in frame coordinates; adding the position (40, 0) gives the
    // screen point named in its text.
    struct Expect
    {
        int x, y; // in the frame
        quint16 rgb565;
        const char* what;
    } expects[] = {
        {2, 4, 0x0000, "top segment of the sample 2 (screen 42, 4)"},
        {8, 25, 0xFFFF, "white of the sample beside the 2 (screen 48, 25)"},
        {20, 5, 0x001F, "splash picture right of the field (screen 60, 5)"},
        {7, 15, 0xF800, "red square over the clock field (screen 47, 15)"},
        {12, 15, 0xF800, "red square over the splash picture (screen 52, 15)"},
        {30, 30, 0x0000, "opaque black pixel of the frame"},
        {0, 31, 0x0000, "key-coloured corner left out: the 2's bottom segment shows (screen 40, 31)"},
        {25, 31, 0x001F, "key-coloured pixel left out: splash shows between the fields (screen 65, 31)"},
        {31, 3, 0xFFFF, "key-coloured pixel left out: the minutes field's margin shows (screen 71, 3)"},
    };
    for (const Expect& e : expects)
        EXPECT_EQ(PixelAt(a00, 32, e.x, e.y), e.rgb565) << e.what;

    // A hidden clock is not part of the area.
    splash.SetClockShown(false);
    // The composed area is frame-sized. Its pixel (2, 4) lies on screen (42, 4), which is plain
    // splash once the clock is hidden.
    const QImage bare = ComposeAnimationFrame(splash, anim.Frames()[0].Picture, anim.Position());
    EXPECT_EQ(bare.pixel(2, 4), kBlue);
}

TEST_F(AnimationTest, SplashIsComposedAsDisplayedStretchedToTheScreen)
{
    // A 120 x 160 picture, left half red, right half green, shown stretched to 240 x 320.
    QImage half(120, 160, QImage::Format_RGB32);
    half.fill(kRed);
    for (int y = 0; y < 160; ++y)
        for (int x = 60; x < 120; ++x)
            half.setPixel(x, y, kGreen);
    splash.SetPicture(half);
    const QImage frame = testutil::SolidImage(16, 16, 0xFFFFFF); // all key colour
    // The picture is doubled to fill 240 x 320, so the frame at (200, 300) covers source columns
    // 100..107, all in the green half.
    const QImage area = ComposeAnimationFrame(splash, frame, QPoint(200, 300));
    EXPECT_EQ(area.pixel(0, 0), kGreen);
    EXPECT_EQ(area.pixel(15, 15), kGreen);

    // Off the screen there is nothing of the splash, however far.
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Positions off the right edge, and at the extremes of int, must give black rather than any
    // splash pixel.
    for (QPoint far : {QPoint(240, 0), QPoint(kMin, 5), QPoint(3, kMax)})
        EXPECT_EQ(ComposeAnimationFrame(splash, frame, far).pixel(0, 0), kBlack) << far.x() << "," << far.y();
}

TEST_F(AnimationTest, AnimationOffTheSplashScreenIsRefusedBeforeWriting)
{
    anim.LoadAnimation(Make("wheel.gif", Wheel()));
    splash.SetScreenSize(QSize(320, 240));
    // The 32-high frame at y 220 reaches row 252 on a 240-high screen. The whole write is refused
    // before any file is made.
    anim.SetPosition(QPoint(100, 220)); // bottom at 252 on a 240-high screen
    EXPECT_THROW(anim.WriteAnimationFiles(Output(), splash), TError);
    EXPECT_FALSE(QDir(Output()).exists("a00.bin"));
    EXPECT_FALSE(QDir(Output()).exists("anime.bin"));
}

TEST_F(AnimationTest, UnwritableFrameFileGivesFileError)
{
    anim.LoadAnimation(Make("wheel.gif", Wheel()));
    testutil::WriteAll(Path("plain"), "x"); // a file where the folder should be
    try {
        // The output path is a plain file, so no frame file can be created under it, and the error
        // must say so.
        anim.WriteAnimationFiles(Path("plain"), splash);
        ADD_FAILURE() << "no error";
    } catch (const TError& e) {
        EXPECT_TRUE(e.Message().startsWith("Cannot create file")) << e.what();
    }
}

} // namespace
