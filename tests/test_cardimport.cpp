// An SD-card set back into a project: generate, import, generate again, and every file of the two
// sets must be the same bytes; what cannot come back is named.

#include "base/codepage.h"
#include "base/terror.h"
#include "base/picturefile.h"
#include "base/urgb.h"
#include "cardimport/gifencode.h"
#include "cardimport/setimport.h"
#include "document/tproject.h"
#include "gifwriter.h"
#include "output/generate.h"
#include "output/outputfiles.h"
#include "output/screenfiles.h"
#include "output/splash.h"
#include "panel/panelset.h"
#include "project/jsonproject.h"
#include "project/lcdfile.h"
#include "testutil.h"

#include <QDirIterator>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString Res = QStringLiteral(TARVOLT_BIN_DIR "/res");

// Every file below a folder, by relative path, with its bytes.
std::map<QString, QByteArray> FilesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = testutil::ReadAll(path);
    }
    return files;
}

// The names of the files whose bytes differ, or that only one of the sets holds.
QStringList Unequal(const std::map<QString, QByteArray>& a, const std::map<QString, QByteArray>& b)
{
    QStringList out;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end())
            out << name + " (only in the first)";
        else if (it->second != bytes)
            out << name;
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            out << name + " (only in the second)";
    return out;
}

QString Differences(const TSetImport& import)
{
    QStringList lines;
    for (const TSetDifference& d : import.Differences)
        lines << d.Text();
    return lines.join('\n');
}

// A picture with many colours: every pixel its own, so nothing in it can be a plain fill.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF));
    return image;
}

class CardImport : public testing::Test
{
  protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        QDir::setCurrent(root.path()); // the record listing lands here
        QDir(root.path()).mkpath("a");
        QDir(root.path()).mkpath("b");
        // Pictures the projects name, beside them.
        Gradient(22, 1).save(Path("a/mine.bmp"));
        Gradient(240, 320).save(Path("a/pf.bmp"));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString Path(const QString& rel) const { return QDir(root.path()).filePath(rel); }

    // Saves the project made by `fill`, opens it as the command line does (the splash picture and
    // the speed first) and generates it: the set as a user's card holds it.
    QString GenerateOriginal(const std::function<void(TProject&)>& fill, const QImage& splash = {}, int speed = 100)
    {
        {
            TProject made;
            if (made.Screens().Count() == 0)
                made.Screens().AddScreen(240, 320);
            made.Screens().Items(0)->SetZoom(1);
            made.PowerFail().Background = BuiltInPowerFailPicture();
            fill(made);
            made.Save(Path("a/p.lcd"));
        }
        TProject opened;
        opened.Animation().SetSpeed(speed);
        if (!splash.isNull())
            opened.Splash().SetPicture(splash);
        opened.Open(Path("a/p.lcd"));
        return Generate(opened.GenerateJob(Res));
    }

    // Imports `set`, writes the project and generates it again, as the printed command line would.
    QString Regenerate(const QString& set, const QString& project, TSetImport* result = nullptr)
    {
        TSetImportOptions options;
        options.ResFolder = Res;
        const TSetImport import = ImportSet(set, project, options);
        WriteSetImport(import, project);
        TProject opened;
        opened.Animation().SetSpeed(import.Speed);
        opened.Splash().SetPicture(LoadPictureFile(QFileInfo(project).absoluteDir().filePath(import.SplashFile)));
        const auto open = opened.Open(project);
        EXPECT_TRUE(open.Missing.isEmpty() && open.Warnings.isEmpty() && open.AnimationError.isEmpty())
            << (open.Missing + open.Warnings).join('\n').toStdString() << open.AnimationError.toStdString();
        const QString out = Generate(opened.GenerateJob(import.OwnDigitFiles
                                                            ? QFileInfo(project).absoluteDir().filePath(import.ResFolder)
                                                            : Res));
        if (result)
            *result = import;
        return out;
    }

    QTemporaryDir root;
    QString previous;
};

// A screen holding every panel-drawn kind with fields away from their defaults, background elements
// over a picture, and a bar with pictures of its own.
void EveryKind(TLCD& s)
{
    s.Background = Gradient(s.PanelWidth, s.PanelHeight);
    s.BackgroundColor = 0x123456;
    TElement* text = s.AddElement(ekText, 10, 215);
    text->SetText("Spindle");
    TElement* shape = s.AddElement(ekShape, 150, 215);
    shape->PanelW = shape->Width = 30;
    TElement* dro = s.AddElement(ekDRO, 5, 5);
    dro->Format = "%7.2f";
    dro->Value = 12.5f;
    dro->SetScaleW(2);
    dro->SetScaleH(3);
    dro->TextColor = 0x00FF00;
    dro->BackColor = 0x101010;
    dro->ShowAsAxis = 1;
    dro->AxisColor = 0x0000FF;
    dro->AxisNum = 2;
    dro->SetOrderNo(4);
    TElement* led = s.AddElement(ekLED, 200, 60);
    led->OnColor = 0x00FFFF;
    led->OffColor = 0x333333;
    led->LedMode = 2;
    led->BlinkInterval = 250;
    led->PanelW = led->Width = 17;
    led->PanelH = led->Height = 9;
    led->SetOrderNo(7);
    TElement* bar = s.AddElement(ekBar, 100, 100);
    bar->MaxVal = 3000;
    bar->RedPct = 90;
    bar->YellowPct = 70;
    bar->BackColor = 0x202020;
    bar->RedPic = Gradient(22, 1);
    bar->RedPicFile = "mine.bmp";
    bar->SetOrderNo(1);
    TElement* shift = s.AddElement(ekShift, 60, 120);
    shift->TextColor = 0xFF00FF;
    TElement* status = s.AddElement(ekStatus, 0, 150);
    status->SetText("Ready");
    status->SetScaleH(2);
    TElement* clock = s.AddElement(ekClock, 0, 180);
    clock->TextColor = 0x00FF80;
    TElement* second = s.AddElement(ekBar, 180, 120); // default pictures, the fifth record
    second->SetOrderNo(2);
}

struct TRoundTrip
{
    const char* Name;
    std::function<void(TProject&)> Fill;
    bool Json = false;
    int Speed = 100;
    QImage Splash = Gradient(240, 320);
};

// Blue above, red below: a splash screen under which a frame's red pixels over the blue half are
// red by themselves, while the frame's bottom-left corner shows the red half through.
QImage TwoColourSplash()
{
    QImage image(240, 320, QImage::Format_RGB888);
    image.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 240; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

} // namespace

// The projects the Generate tests use, the example's kinds of content, both orientations, with and
// without clock, animation and power-fail readout: generate, import, generate, every file the same.
TEST_F(CardImport, GenerateImportGenerateGivesTheSameBytes)
{
    // The animation's GIF: frames of several colours over part of the splash screen, one frame
    // transparent in the middle, as wheel.gif is drawn.
    gifwriter::Gif gif;
    gif.Width = 32;
    gif.Height = 24;
    gif.GlobalMap = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(10, 200, 10), qRgb(10, 10, 200)};
    for (int i = 0; i < 3; ++i) {
        gifwriter::Frame f = gifwriter::SolidFrame(0, 0, 32, 24, 0);
        for (int y = 4; y < 20; ++y)
            for (int x = 4 + i; x < 28; ++x)
                f.Pixels[size_t(y * 32 + x)] = quint8(1 + (x + y + i) % 3);
        gif.Frames.push_back(f);
    }
    ASSERT_TRUE(gifwriter::WriteGif(Path("a/wheel.gif"), gif));
    const QString wheel = Path("a/wheel.gif");

    const TRoundTrip cases[] = {
        {"two portrait screens with nothing else", [](TProject& p) { p.Screens().AddScreen(240, 320); }},
        {"a landscape first screen", [](TProject& p) {
             p.Screens().Items(0)->SetLandscape(true);
             p.Screens().AddScreen(240, 320);
         }},
        {"a shape and a DRO, the text form", [](TProject& p) {
             p.Screens().Items(0)->AddElement(ekShape, 30, 30);
             p.Screens().Items(0)->AddElement(ekDRO, 60, 60);
         }, true},
        {"five screens of colours", [](TProject& p) {
             for (int i = 1; i < 5; ++i)
                 p.Screens().AddScreen(240, 320)->BackgroundColor = TColor(0x102030 * i);
         }},
        {"every kind, portrait", [](TProject& p) { EveryKind(*p.Screens().Items(0)); }},
        {"every kind, landscape, behind a portrait screen", [](TProject& p) {
             p.Screens().AddScreen(240, 320);
             p.Screens().Items(1)->SetLandscape(true);
             EveryKind(*p.Screens().Items(1));
         }},
        {"the clock", [](TProject& p) {
             p.Splash().SetClockShown(true);
             p.Splash().SetClockColors(0x0000FF, 0xFFFFFF);
             p.Splash().PlaceField(ClockField::Hours, {30, 200});
             p.Splash().PlaceField(ClockField::Minutes, {120, 200});
         }},
        {"a transparent clock of its own size on a landscape splash", [](TProject& p) {
             p.Screens().Items(0)->SetLandscape(true);
             p.Splash().SetClockShown(true);
             p.Splash().SetClockTransparent(true);
             p.Splash().SetDigitWidth(30);
             p.Splash().SetDigitHeight(40);
         }},
        {"the power-fail readout and picture", [](TProject& p) {
             TElement* dro = p.PowerFail().AddElement(ekDRO, 10, 20);
             dro->Format = "%3.0f";
             dro->Value = 0;
             dro->TextColor = 0x000000;
             dro->BackColor = 0xFFFFFF;
             dro->SetScaleW(3);
             p.PowerFail().Background = Gradient(240, 320);
             p.PowerFail().BackgroundFile = "pf.bmp";
         }},
        {"the animation", [wheel](TProject& p) {
             p.Animation().LoadAnimation(wheel);
             p.Animation().SetPosition({100, 200});
         }, false, 250},
        {"animation, clock and readout, landscape", [wheel](TProject& p) {
             p.Screens().Items(0)->SetLandscape(true);
             EveryKind(*p.Screens().Items(0));
             p.Splash().SetClockShown(true);
             p.Animation().LoadAnimation(wheel);
             p.Animation().SetPosition({60, 10});
             p.PowerFail().AddElement(ekDRO, 50, 50);
         }},
        {"frames with the colour of the splash screen under their corner", [wheel](TProject& p) {
             p.Animation().LoadAnimation(wheel);
             p.Animation().SetPosition({100, 190}); // the corner on red, the middle over blue
         }, false, 100, TwoColourSplash()},
    };
    int n = 0;
    for (const TRoundTrip& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString original = GenerateOriginal(c.Fill, c.Splash, c.Speed);
        const QString project = Path(QString("b/q%1.%2").arg(n++).arg(c.Json ? "json" : "lcd"));
        TSetImport import;
        const QString again = Regenerate(original, project, &import);
        EXPECT_EQ(import.Differences.size(), 0u) << Differences(import).toStdString();
        EXPECT_TRUE(import.Refused.isEmpty()) << import.Refused.join('\n').toStdString();
        EXPECT_EQ(import.Speed, c.Speed);
        const auto before = FilesOf(original), after = FilesOf(again);
        EXPECT_GT(before.size(), 4u);
        EXPECT_TRUE(Unequal(before, after).isEmpty()) << Unequal(before, after).join(", ").toStdString();
        EXPECT_EQ(c.Json, LooksLikeProjectJson(testutil::ReadAll(project)));
    }
}

// A set changed after Generate, or made by another writer: the import names each file that will not
// come back and why, and only those.
TEST_F(CardImport, WhatCannotComeBackIsNamedFileByFile)
{
    const QString original = GenerateOriginal([](TProject& p) {
        EveryKind(*p.Screens().Items(0));
        p.Splash().SetClockShown(true);
    });
    struct TCase
    {
        const char* Name;
        std::function<void(const QDir& set)> Change;
        QStringList Named;  // the files the import must name: these only, unless Others
        const char* Reason; // a part of the reason given for the first
        bool Others = false;
    };
    auto patch = [](const QString& file, qsizetype at, const QByteArray& bytes) {
        QByteArray b = testutil::ReadAll(file);
        b.replace(at, bytes.size(), bytes);
        testutil::WriteAll(file, b);
    };
    const TCase cases[] = {
        {"a file the panel ignores", [](const QDir& d) { testutil::WriteAll(d.filePath("notes.txt"), "x"); },
         {"notes.txt"}, "not written by Generate"},
        {"a format longer than a project keeps", [&](const QDir& d) {
             // Record 0 is the DRO: its format field at offset 28 of the record.
             patch(d.filePath("00/01.elm"), 9 + 28, "%7.2fmmABCDE");
         }, {"00/01.elm"}, "longer than the 10 characters"},
        {"no 24-bit background", [](const QDir& d) { QFile::remove(d.filePath("00/01bkg.bmp")); },
         {"00/01bkg.bmp"}, "written by Generate of the imported project, not on the card"},
        {"a 24-bit background that is not the 16-bit one", [](const QDir& d) {
             QImage other = LoadPictureFile(d.filePath("00/01bkg.bmp"));
             other.setPixel(5, 5, qRgb(255, 255, 255));
             other.setPixel(6, 5, qRgb(0, 0, 0));
             other.save(d.filePath("00/01bkg.bmp"), "BMP");
         }, {"00/01bkg.bmp"}, "does not show what 01bkg.bin holds"},
        {"a clock background that is not the splash picture's under the hours", [&](const QDir& d) {
             patch(d.filePath("tm.bin"), 13, QByteArray::fromHex("1F00"));
         }, {"tm.bin"}, "which the designer takes when it opens a project"},
        {"an unreadable element table", [](const QDir& d) { testutil::WriteAll(d.filePath("00/01.elm"), "short"); },
         {"00/01.elm", "00/i02R.bin", "00/i06Bkg.bin"}, "bytes on the card", true},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString set = Path(QString("set%1").arg(n));
        testutil::CopyTree(original, set);
        c.Change(QDir(set));
        TSetImportOptions options;
        options.ResFolder = Res;
        const TSetImport import = ImportSet(set, Path(QString("b/c%1.lcd").arg(n++)), options);
        QStringList named;
        QString reason;
        for (const TSetDifference& d : import.Differences) {
            named << d.File;
            if (d.File == c.Named.first())
                reason = d.Problem;
        }
        for (const QString& file : c.Named)
            EXPECT_TRUE(named.contains(file)) << file.toStdString() << "\n" << Differences(import).toStdString();
        if (!c.Others) {
            EXPECT_EQ(named.size(), c.Named.size()) << Differences(import).toStdString();
        }
        EXPECT_TRUE(reason.contains(QLatin1String(c.Reason))) << Differences(import).toStdString();
        // What the set reader refuses is named as "check" names it; a file it ignores is no refusal.
        const QStringList refused =
            c.Others ? QStringList{"00/01.elm: 5 bytes, shorter than the 9-byte header"} : QStringList();
        EXPECT_EQ(import.Refused, refused) << import.Refused.join('\n').toStdString();
    }
}

// Frames the GIF cannot carry whole (more colours than a frame's colour map holds) are named.
TEST_F(CardImport, AFrameOfTooManyColoursIsNamed)
{
    QDir(root.path()).mkpath("set");
    const QDir set(Path("set"));
    const QString original = GenerateOriginal([](TProject&) {});
    testutil::CopyTree(original, set.path());
    // 40 x 20 frames at (10, 10); frame 1 of 800 colours, its corner the splash screen's colour.
    testutil::WriteAll(set.filePath("anime.bin"), QByteArray::fromHex("0264000a000a0028001400"));
    const QImage splash = DecodePicture16(testutil::ReadAll(set.filePath("logo.bin")), 240, 320);
    const QImage under = splash.copy(10, 10, 40, 20);
    QImage busy = Gradient(40, 20);
    busy.setPixel(0, 19, under.pixel(0, 19));
    testutil::WriteAll(set.filePath("a00.bin"), EncodedOutputFile(TOutputFile::Picture16File({}, under)));
    testutil::WriteAll(set.filePath("a01.bin"), EncodedOutputFile(TOutputFile::Picture16File({}, busy)));
    TSetImportOptions options;
    options.ResFolder = Res;
    const TSetImport import = ImportSet(set.path(), Path("b/f.lcd"), options);
    ASSERT_EQ(import.Differences.size(), 1u) << Differences(import).toStdString();
    EXPECT_EQ(import.Differences[0].File, QString("a01.bin"));
    EXPECT_TRUE(import.Differences[0].Problem.contains("more than the 255 a GIF frame holds"))
        << Differences(import).toStdString();
}

// What a user runs: generate the example, import its set, run the printed command line, and the set
// is the same, file for file. --strict refuses a set that cannot come back and writes nothing.
TEST_F(CardImport, CommandLineImportPrintsTheGenerateCommandThatReproducesTheSet)
{
    const QDir examples(QStringLiteral(TARVOLT_FIXTURES "/../../examples"));
    const QDir work(Path("a"));
    for (const QString& f : examples.entryList(QDir::Files))
        QFile::copy(examples.filePath(f), work.filePath(f));
    const QString cli = QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli");
    auto run = [&](const QStringList& args, QString* out = nullptr) {
        QProcess p;
        p.setWorkingDirectory(root.path());
        p.start(cli, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    };
    ASSERT_EQ(run({"generate", work.filePath("demo.lcd"), "--splash", work.filePath("splash.jpg")}), 0);
    QString printed;
    ASSERT_EQ(run({"import-set", work.filePath("demo"), "-o", Path("b/lathe.json")}, &printed), 0);
    EXPECT_TRUE(printed.contains("It generates the same set")) << printed.toStdString();
    const qsizetype at = printed.indexOf("tarvolt-cli generate ");
    ASSERT_GE(at, 0) << printed.toStdString();
    QStringList command = printed.mid(at).trimmed().split(' ');
    command.removeFirst();
    EXPECT_EQ(command.mid(0, 4), (QStringList{"generate", Path("b/lathe.json"), "--splash",
                                             Path("b/lathe-pictures/splash.bmp")}));
    ASSERT_EQ(run(command), 0);
    EXPECT_TRUE(Unequal(FilesOf(work.filePath("demo")), FilesOf(Path("b/lathe"))).isEmpty());
    EXPECT_EQ(FilesOf(work.filePath("demo")).size(), FilesOf(Path("b/lathe")).size());

    testutil::WriteAll(work.filePath("demo/stray.txt"), "x");
    QDir(root.path()).mkpath("c");
    EXPECT_EQ(run({"import-set", work.filePath("demo"), "-o", Path("c/strict.lcd"), "--strict"}), 1);
    EXPECT_TRUE(QDir(Path("c")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(run({"import-set", work.filePath("demo"), "-o", Path("c/loose.lcd")}), 0);
    // The card is only read: a project inside it is refused.
    EXPECT_EQ(run({"import-set", work.filePath("demo"), "-o", work.filePath("demo/00/in.lcd")}), 1);
    EXPECT_FALSE(QFileInfo::exists(work.filePath("demo/00/in.lcd")));
    EXPECT_TRUE(QFileInfo(Path("c/loose.lcd")).isFile());
}

// decode: each pixel widened by bit replication, so the PNG cut to 16 bits is the file again; a
// size that does not fit the file is refused; a set's screen files are known by name.
TEST_F(CardImport, DecodeWritesAPngThatTruncatesBackToTheFile)
{
    const QString set = GenerateOriginal([](TProject& p) {
        p.Screens().Items(0)->SetLandscape(true);
        p.Screens().Items(0)->Background = Gradient(320, 240);
        p.Screens().Items(0)->BackgroundFile = "g.bmp";
    });
    const QString cli = QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli");
    struct TCase
    {
        QString File;
        QStringList Size;
        int Status;
        QSize Expected;
    };
    const TCase cases[] = {
        {set + "/logo.bin", {}, 0, {320, 240}},
        {set + "/00/01bkg.bin", {}, 0, {320, 240}},
        {set + "/pwrfail.bin", {"--size", "240x320"}, 0, {240, 320}},
        {set + "/logo.bin", {"--size", "240x321"}, 1, {}},
        {set + "/00/01.elm", {}, 1, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        QProcess p;
        p.start(cli, QStringList{"decode", c.File, "-o", Path("out.png")} + c.Size);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.Status) << p.readAllStandardError().toStdString();
        if (c.Status != 0) {
            EXPECT_FALSE(p.readAllStandardError().isEmpty());
            continue;
        }
        const QImage png(Path("out.png"));
        ASSERT_EQ(png.size(), c.Expected);
        EXPECT_EQ(EncodedOutputFile(TOutputFile::Picture16File({}, png)), testutil::ReadAll(c.File));
        // Widened by repeating the top bits, as the panel's colours are shown.
        const T16bitArray values = Pixels16FromBytes(testutil::ReadAll(c.File));
        int wrong = 0;
        for (int i = 0; i < int(values.size()); ++i)
            wrong += png.pixel(i % png.width(), i / png.width()) != Rgb565ToRgb(values[i]);
        EXPECT_EQ(wrong, 0);
        QFile::remove(Path("out.png"));
    }
}

// A card whose clock digits are not the program's: they come along beside the pictures and the
// printed command line gives them to Generate.
TEST_F(CardImport, DigitFilesOfTheCardComeAlongWhenTheyAreNotTheProgramsOwn)
{
    const QString original = GenerateOriginal([](TProject& p) { p.Splash().SetClockShown(true); });
    QByteArray glyph = testutil::ReadAll(original + "/n5.bin");
    ASSERT_FALSE(glyph.isEmpty());
    glyph[0] = char(~glyph[0]);
    testutil::WriteAll(original + "/n5.bin", glyph);
    TSetImport import;
    const QString again = Regenerate(original, Path("b/d.lcd"), &import);
    EXPECT_TRUE(import.OwnDigitFiles);
    EXPECT_EQ(import.Differences.size(), 0u) << Differences(import).toStdString();
    const QStringList args = GenerateArguments(import, Path("b/d.lcd"));
    EXPECT_EQ(args.mid(args.indexOf("--res")), (QStringList{"--res", Path("b/d-pictures/res")}));
    EXPECT_TRUE(Unequal(FilesOf(original), FilesOf(again)).isEmpty());
}
