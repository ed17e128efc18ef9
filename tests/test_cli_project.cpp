/*
 * Drives tarvolt-cli's project commands (info, render, export, import, generate, texts) and its
 * help and version options as child processes, checking their exit status, both output streams and
 * the files they write. The CliProject fixture builds a project with two work screens, a
 * power-fail screen and splash settings, draws screen 0 once, and saves the project to demo.lcd in
 * a fresh temporary folder. Each test then reads that file only through the program. Cli runs one
 * command and returns a CliRun. Failures are expected to give status 1, a single line on standard
 * error naming the cause, and no output file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include "gifwriter.h"
#include "model/render.h"
#include "output/digits.h"
#include "project/lcdfile.h"
#include "testutil.h"

namespace {

struct CliRun
{
    // The exit code after a normal exit; -1 when the process crashed.
    int status;
    QByteArray out, err;
};

CliRun Cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"), args);
    // A timeout is recorded as a test failure, but the call still returns whatever the process had
    // written.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

class CliProject : public testing::Test
{
protected:
    void SetUp() override
    {
        TLCD* s = list.AddScreen(240, 320);
        s->BackgroundColor = 0x00FFFF;
        TElement* dro = s->AddElement(ekDRO, 12, 34);
        // Width 5 with one decimal: 12.25 is exact in a float, and the tie rounds to even, giving
        // " 12.2", the text that info is expected to report.
        dro->Format = "%5.1f";
        dro->Value = 12.25f;
        dro->TextColor = 0x00FF00;
        dro->BackColor = 0x000000;
        TElement* led = s->AddElement(ekLED, 50, 60);
        led->OnColor = 0x0000FF;
        // The ellipse at (100, 100) keeps the defaults of its other fields; only its shape type is
        // checked later.
        s->AddElement(ekShape, 100, 100)->ShapeType = stEllipse;
        TElement* text = s->AddElement(ekText, 10, 200);
        // The text is set as single-byte code-page bytes; info and export are expected to return
        // it as UTF-8.
        text->SetText("\xDD\xEA\xF0\xE0\xED"); // "Экран"
        TLCD* second = list.AddScreen(240, 320);
        // A landscape screen of 240 x 320 renders as 320 x 240, as the --screen 1 render below
        // checks.
        second->SetLandscape(true);
        // The power-fail screen has its own DRO, so info must report elements from that screen as
        // well as from the work screens.
        powerFail.AddElement(ekDRO, 10, 20)->Format = "%3.0f";
        splash.ClockShown = true;
        splash.HoursLeft = 70;
        file = dir.filePath("demo.lcd");
        // Without this draw, the DRO's saved text would not be " 12.2".
        RenderScreen(*s); // a DRO's text is saved as last drawn
        SaveProject(file, list, powerFail, splash);
    }
    QTemporaryDir dir;
    QString file;
    TLCDList list;
    TLCD powerFail;
    SplashSettings splash;
};

} // namespace

TEST_F(CliProject, InfoPrintsEveryScreenAndField)
{
    const CliRun r = Cli({"info", file});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    const QJsonArray screens = root["screens"].toArray();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_FALSE(screens[0]["Landscape"].toBool());
    EXPECT_TRUE(screens[1]["Landscape"].toBool());
    EXPECT_EQ(screens[0]["BackgroundColor"].toInteger(), 0x00FFFF);
    const QJsonArray elements = screens[0]["elements"].toArray();
    // Elements are listed in the order they were added: DRO, LED, shape, text.
    ASSERT_EQ(elements.size(), 4);
    EXPECT_EQ(elements[0]["Kind"].toInt(), 0);
    EXPECT_EQ(elements[0]["PanelX"].toInt(), 12);
    EXPECT_EQ(elements[0]["Format"].toString(), QString("%5.1f"));
    EXPECT_EQ(elements[0]["Text"].toString(), QString(" 12.2"));
    EXPECT_DOUBLE_EQ(elements[0]["Value"].toDouble(), 12.25);
    EXPECT_EQ(elements[1]["OnColor"].toInteger(), 0x0000FF);
    EXPECT_EQ(elements[2]["ShapeType"].toInt(), stEllipse);
    EXPECT_EQ(elements[3]["Text"].toString(), QString::fromUtf8("Экран"));
    // Every field of an element's record is expected in the JSON, including those the fixture
    // never set; the DRO stands for all of them.
    for (const char* key : {"OrderNo", "Reserved", "PanelY", "PanelW", "PanelH", "MaxVal", "ScaleW", "ScaleH", "RedPct",
                            "YellowPct", "TextColor", "BackColor", "PenColor", "OffColor", "ShowAsAxis", "AxisColor",
                            "AxisNum", "LedMode", "RedPicFile", "YellowPicFile", "GreenPicFile", "BkgPicFile",
                            "BlinkInterval", "FontName", "FontSize", "FontBold", "FontItalic"})
        EXPECT_TRUE(elements[0].toObject().contains(key)) << key;
    // The power-fail screen's elements appear under their own key, separate from "screens".
    EXPECT_EQ(root["powerFail"].toObject()["elements"].toArray()[0].toObject()["Format"].toString(), QString("%3.0f"));
    EXPECT_TRUE(root["splash"]["ClockShown"].toBool());
    EXPECT_EQ(root["splash"]["HoursLeft"].toInt(), 70);
}

TEST_F(CliProject, RenderDrawsWhatTheDesignerDraws)
{
    const QString png = dir.filePath("s0.png");
    CliRun r = Cli({"render", file, "--zoom", "2", "-o", png});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    TLCDList back;
    TLCD backPf;
    // The reference image is drawn from the file as loaded back, not from the fixture's objects,
    // so anything lost on saving shows in both images alike and cannot make the comparison pass by
    // itself.
    LoadProject(file, back, backPf);
    back.Items(0)->SetZoom(2);
    const QImage want = RenderScreen(*back.Items(0)).convertToFormat(QImage::Format_RGB32);
    // Both images are converted to RGB32 so that a mere difference in pixel format does not fail
    // the comparison.
    const QImage got = QImage(png).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(got, want); // the command draws as the designer does

    // Pixels known without the renderer: the screen's colour, and the DRO " 12.2" at (12, 34), green
    // on black, where its second character's glyph "1" has row 3 = 0x18 (columns 3 and 4 set). Each
    // panel pixel is 2 x 2.
    ASSERT_EQ(got.size(), QSize(480, 640));
    struct Pixel
    {
        int panelX, panelY;
        QRgb colour;
    };
    // Panel pixel (230, 300) lies outside every element, so it shows the background 0x00FFFF,
    // which reads as qRgb(255, 255, 0) because red is the low byte. Column 12 + 8 is where the
    // second character starts, and (12, 34) is the black corner of the DRO.
    for (const Pixel px :
         {Pixel{230, 300, qRgb(255, 255, 0)}, Pixel{12 + 8 + 3, 34 + 3, qRgb(0, 255, 0)},
          Pixel{12 + 8 + 4, 34 + 3, qRgb(0, 255, 0)}, Pixel{12 + 8 + 2, 34 + 3, qRgb(0, 0, 0)},
          Pixel{12 + 8 + 5, 34 + 3, qRgb(0, 0, 0)}, Pixel{12, 34, qRgb(0, 0, 0)}}) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(got.pixel(2 * px.panelX + dx, 2 * px.panelY + dy) & 0xFFFFFF, px.colour & 0xFFFFFF)
                    << "panel pixel " << px.panelX << ", " << px.panelY;
    }

    // Background only: the LED's place shows the screen's colour.
    r = Cli({"render", file, "--background-only", "-o", png});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Without --zoom one image pixel is one panel pixel; (55, 65) lies where the LED at (50, 60)
    // would be drawn.
    EXPECT_EQ(QImage(png).pixel(55, 65), qRgb(255, 255, 0));

    r = Cli({"render", file, "--power-fail", "-o", png});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(QImage(png).size(), QSize(240, 320));
    r = Cli({"render", file, "--screen", "1", "--grid", "5", "-o", png});
    ASSERT_EQ(r.status, 0);
    // Screen 1 is landscape, so its picture is wider than it is tall; the grid option must not
    // change the size.
    EXPECT_EQ(QImage(png).size(), QSize(320, 240));
}

TEST_F(CliProject, RefusedInputGivesStatusOneAndAReason)
{
    QByteArray bytes = testutil::ReadAll(file);
    const QString damaged = dir.filePath("damaged.lcd");
    // Cutting one byte off the end makes the file damaged, and its name, which contains "damaged",
    // is expected in the message.
    testutil::WriteAll(damaged, bytes.left(bytes.size() - 1));
    struct Case { QStringList args; const char* reason; };
    const Case cases[] = {
        {{"info", damaged}, "damaged"},
        {{"info", dir.filePath("none.lcd")}, "none.lcd"},
        {{"render", file, "--screen", "2", "-o", dir.filePath("x.png")}, "no work screen 2"},
        {{"render", file, "--zoom", "0", "-o", dir.filePath("x.png")}, "--zoom"},
        {{"render", file}, "usage"},
        {{"export", file}, "usage"},
        {{"import", damaged, "-o", dir.filePath("x.lcd")}, "damaged"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        // One line only, and nothing on standard output, even for usage errors.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // None of the refused commands may leave a picture or a project behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.lcd")));
}

// export and import take either form; import of a project file is a load and a save.
TEST_F(CliProject, ExportAndImportTakeEitherFormAndLoseNothing)
{
    const QString json = dir.filePath("p.json"), again = dir.filePath("again.json");
    const QString fromJson = dir.filePath("from-json.lcd"), fromLcd = dir.filePath("from-lcd.lcd");
    // Order matters: the JSON made first feeds the import from JSON and the final export, which
    // reads JSON rather than a project file.
    for (const QStringList& args : {QStringList{"export", file, "-o", json}, {"import", json, "-o", fromJson},
                                    {"import", file, "-o", fromLcd}, {"export", json, "-o", again}}) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty() && r.err.isEmpty()) << r.err.toStdString();
    }
    EXPECT_TRUE(testutil::ReadAll(json).contains("\"Text\": \"Экран\""));
    // A project imported from JSON and one loaded and saved directly must be byte for byte equal.
    EXPECT_EQ(testutil::ReadAll(fromJson), testutil::ReadAll(fromLcd));
    // Exporting the JSON again reproduces it exactly, so the export is stable.
    EXPECT_EQ(testutil::ReadAll(again), testutil::ReadAll(json));

    QByteArray bad = testutil::ReadAll(json);
    // 7e1 is the number 70, but not written as an integer; import refuses it and gives the value's
    // line and column.
    bad.replace("\"HoursLeft\": 70,", "\"HoursLeft\": 7e1,");
    testutil::WriteAll(json, bad);
    const CliRun r = Cli({"import", json, "-o", fromJson});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("line 10, column 18: splash.HoursLeft: expected an integer -2147483648..2147483647"))
        << r.err.toStdString();
    // The failed import leaves the earlier from-json.lcd as it was.
    EXPECT_EQ(testutil::ReadAll(fromJson), testutil::ReadAll(fromLcd));
}

// The standard output is the natural end of a shell pipe: "-" and /dev/stdout get the bytes a file
// would, and a link (a project kept in a synced folder) stays a link.
TEST_F(CliProject, ExportWritesToTheStandardOutputAndThroughALink)
{
    const QString json = dir.filePath("p.json");
    ASSERT_EQ(Cli({"export", file, "-o", json}).status, 0);
    const QByteArray expected = testutil::ReadAll(json);
    // Both "-" and /dev/stdout must send to standard output exactly the bytes that a file would
    // get.
    for (const char* out : {"-", "/dev/stdout"}) {
        const CliRun r = Cli({"export", file, "-o", out});
        EXPECT_EQ(r.status, 0) << out << r.err.toStdString();
        EXPECT_EQ(r.out, expected) << out;
    }
    // "-" is never taken as a file name in the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("-")));

    if (!testutil::kLinux)
        return; // a symbolic link to a file is made only on Linux here (Windows: a junction is a folder's)
    QDir(dir.path()).mkpath("synced");
    testutil::WriteAll(dir.filePath("synced/p.json"), "old");
    // link.json points to synced/p.json; the export must write through the link rather than
    // replace it.
    ASSERT_TRUE(QFile::link(dir.filePath("synced/p.json"), dir.filePath("link.json")));
    ASSERT_EQ(Cli({"export", file, "-o", dir.filePath("link.json")}).status, 0);
    EXPECT_TRUE(QFileInfo(dir.filePath("link.json")).isSymLink());
    // The link's target now holds the new export in place of "old".
    EXPECT_EQ(testutil::ReadAll(dir.filePath("synced/p.json")), expected);
}

// An installed tool (<prefix>/bin with its data in <prefix>/share/tarvolt-designer) and a copy with
// "res" beside the executable both find the clock's digit files without --res.
TEST_F(CliProject, GenerateFindsTheDigitFilesOfAnInstalledOrCopiedProgram)
{
    struct Case
    {
        const char* program; // the executable's folder, relative to the test's folder
        const char* res;     // where its digit files lie
    };
    const Case cases[] = {
        {"usr/bin", "usr/share/tarvolt-designer/res"},
        {"copy", "copy/res"},
    };
    // The build's own res folder serves as the source of the digit files and as the expected
    // contents.
    const QDir built(QStringLiteral(TARVOLT_BIN_DIR "/res"));
    const QStringList digits = DigitFileNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const QString program = dir.filePath(QLatin1String(c.program));
        const QString res = dir.filePath(QLatin1String(c.res));
        ASSERT_TRUE(QDir().mkpath(program) && QDir().mkpath(res));
        // Windows needs the .exe suffix both on the copied file and on the source.
        const QString exe = testutil::kLinux ? QString() : QStringLiteral(".exe");
        const QString cli = program + QStringLiteral("/tarvolt-cli") + exe;
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli") + exe, cli));
        for (const QString& name : digits)
            ASSERT_TRUE(QFile::copy(built.filePath(name), QDir(res).filePath(name))) << name.toStdString();

        // Each case writes to its own folder, out-bin or out-copy, so one case's output cannot
        // satisfy the other.
        const QString out = dir.filePath(QStringLiteral("out-") + QFileInfo(program).fileName());
        QProcess p;
        // Only the program's own folders: no data installed on this machine can stand in for them.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // XDG_DATA_HOME and XDG_DATA_DIRS point to a folder that does not exist, so the digit
        // files can be found only beside the copied executable.
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("none")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), dir.filePath(QStringLiteral("none")));
        p.setProcessEnvironment(env);
        p.start(cli, {QStringLiteral("generate"), file, QStringLiteral("--output"), out});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        for (const QString& name : digits) {
            // Each digit file the command copies out must equal the built one.
            EXPECT_EQ(testutil::ReadAll(QDir(out).filePath(name)), testutil::ReadAll(built.filePath(name)))
                << name.toStdString();
        }
    }
}

TEST(CliPictures, EveryProblemPictureIsNamedOnceAndStrictWritesNothing)
{
    QTemporaryDir dir;
    QImage pattern(240, 320, QImage::Format_RGB888); // detail, so that its JPEG data is long
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            pattern.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x * 3 + y * 11) & 0xFF));
    ASSERT_TRUE(pattern.save(dir.filePath("good.jpg"), "JPG"));
    const QByteArray good = testutil::ReadAll(dir.filePath("good.jpg"));
    // Two thirds of the JPEG data: the header is whole, but the picture data ends early.
    testutil::WriteAll(dir.filePath("cut.jpg"), good.left(good.size() * 2 / 3));
    // A BMP signature followed by 60 bytes that form no valid header.
    testutil::WriteAll(dir.filePath("bad.bmp"), QByteArray("BM") + QByteArray(60, '\x7f'));
    ASSERT_TRUE(pattern.save(dir.filePath("good.png"), "PNG"));
    const QByteArray png = testutil::ReadAll(dir.filePath("good.png"));
    testutil::WriteAll(dir.filePath("cut.png"), png.left(png.size() / 2));
    // Finds the first 0xFF 0xC0 frame header; its height is at offset 5 and its width at offset 7,
    // both set to 60000. The bound i + 9 < size keeps the writes at i + 5 to i + 8 inside the
    // data.
    QByteArray huge = good; // its frame header says 60000 x 60000
    for (qsizetype i = 0; i + 9 < huge.size(); ++i)
        if (quint8(huge[i]) == 0xFF && quint8(huge[i + 1]) == 0xC0) {
            qToBigEndian<quint16>(60000, huge.data() + i + 5);
            qToBigEndian<quint16>(60000, huge.data() + i + 7);
            break;
        }
    testutil::WriteAll(dir.filePath("huge.jpg"), huge);
    // An 8 x 8 GIF with a two-colour map and one frame; its first 35 bytes become cut.gif.
    gifwriter::Gif wheel;
    wheel.Width = wheel.Height = 8;
    wheel.GlobalMap = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    wheel.Frames.push_back(gifwriter::SolidFrame(0, 0, 8, 8, 1));
    ASSERT_TRUE(gifwriter::WriteGif(dir.filePath("wheel.gif"), wheel));
    testutil::WriteAll(dir.filePath("cut.gif"), testutil::ReadAll(dir.filePath("wheel.gif")).left(35));

    struct Case
    {
        const char* what;
        const char* background; // of work screen 0
        const char* image;      // an image element on it
        const char* gif;
        QStringList said;  // in the one warning; empty: no warning
        bool refused;      // an error even without --strict
    };
    const Case cases[] = {
        {"all found", "good.jpg", "good.jpg", "wheel.gif", {}, false},
        {"missing background", "gone.bmp", nullptr, nullptr,
         {"gone.bmp", "no such file", "the background of work screen 0"}, false},
        {"undecodable image", nullptr, "bad.bmp", nullptr,
         {"bad.bmp", "Bitmap image is not valid", "image element 0 on work screen 0"}, false},
        {"PNG", "good.png", "good.png", nullptr, {}, false},
        {"cut PNG", nullptr, "cut.png", nullptr, {"cut.png", "PNG image is not valid", "image element 0 on work screen 0"},
         false},
        {"cut JPEG", "cut.jpg", nullptr, nullptr, {"cut.jpg", "JPEG decoder warns", "the background of work screen 0"},
         false},
        {"missing GIF", nullptr, nullptr, "gone.gif", {"gone.gif", "the splash animation"}, false},
        {"cut GIF", nullptr, nullptr, "cut.gif", {"cut.gif", "ends after 35 bytes", "the splash animation"}, false},
        {"too large", nullptr, "huge.jpg", nullptr, {"huge.jpg", "too large"}, true},
        // Whatever keeps a picture from being read is said, as for a missing one.
        {"a device as background", "/dev/zero", nullptr, nullptr,
         {"/dev/zero", "is not a regular file", "the background of work screen 0"}, false},
        {"a pipe as image", nullptr, "pipe.bmp", nullptr, {"pipe.bmp", "is not a regular file"}, false},
        {"a name of no picture", "notes.txt", nullptr, nullptr, {"notes.txt", "not a BMP, JPEG or PNG picture"}, false},
        {"a BMP named .jpg", "bmp.jpg", nullptr, nullptr,
         {"bmp.jpg\" is a BMP picture with a .jpg name: rename it to .bmp"}, false},
    };
    // A device node and a named pipe in the file system: Linux only; elsewhere those rows are left out.
    ASSERT_TRUE(testutil::MakeFifo(dir.filePath("pipe.bmp")) || !testutil::kLinux);
    testutil::WriteAll(dir.filePath("notes.txt"), "not a picture");
    ASSERT_TRUE(pattern.save(dir.filePath("bmp.jpg"), "BMP"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Skips the device and pipe rows where no FIFO was made.
        if (!testutil::kLinux && (std::string(c.what) == "a device as background" || std::string(c.what) == "a pipe as image"))
            continue;
        TLCDList list;
        TLCD powerFail;
        SplashSettings splash;
        TLCD* s = list.AddScreen(240, 320);
        if (c.background)
            s->BackgroundFile = c.background;
        if (c.image)
            s->AddElement(ekImage, 0, 0)->Text = c.image;
        if (c.gif) {
            splash.GifLoaded = true;
            splash.GifFile = c.gif;
        }
        const QString project = dir.filePath("p.lcd");
        // Each case saves its own project over p.lcd and clears the outputs of the previous case.
        SaveProject(project, list, powerFail, splash);
        const QString out = dir.filePath("out"), png = dir.filePath("p.png");
        QDir(out).removeRecursively();
        QFile::remove(png);

        // Every case runs four ways: generate and render, each with and without --strict.
        for (const bool strict : {false, true}) {
            for (const bool generate : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << (generate ? "generate" : "render") << (strict ? " --strict" : ""));
                QStringList args = generate ? QStringList{"generate", project, "--output", out}
                                            : QStringList{"render", project, "-o", png};
                if (strict)
                    args << "--strict";
                const CliRun r = Cli(args);
                const bool warned = !c.said.isEmpty();
                // A warning becomes a failure only under --strict; a refused picture fails in
                // every run.
                const bool fails = c.refused || (strict && warned);
                EXPECT_EQ(r.status, fails ? 1 : 0) << r.err.toStdString();
                // The output exists exactly when the command succeeded, so a failing run writes
                // nothing.
                EXPECT_EQ(QFileInfo::exists(generate ? out : png), !fails);
                if (!warned) {
                    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
                    continue;
                }
                const QString err = QString::fromUtf8(r.err);
                for (const QString& part : c.said)
                    EXPECT_TRUE(err.contains(part)) << err.toStdString();
                if (!c.refused) {
                    // A picture that is only warned about is named in exactly one warning, even
                    // though several commands read the same project.
                    EXPECT_EQ(err.count("warning:"), 1) << err.toStdString();
                }
                // Outputs are cleared so that the next run's existence check sees only what that
                // run wrote.
                QDir(out).removeRecursively();
                QFile::remove(png);
            }
        }
    }
}

TEST(CliHelp, EveryCommandAnswersHelpAndBothProgramsTheirVersion)
{
    // Each command's --help exits 0 and prints its own usage line on standard output, nothing on
    // standard error.
    for (const char* command :
         {"convert", "info", "render", "generate", "download", "device", "export", "import", "import-set", "decode",
          "texts"}) {
        SCOPED_TRACE(command);
        const CliRun r = Cli({command, "--help"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QByteArray("Usage: tarvolt-cli ") + command + ' '))
            << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    EXPECT_TRUE(Cli({"generate", "--help"}).out.contains("--force"));
    const CliRun cli = Cli({"--version"});
    EXPECT_EQ(cli.status, 0);
    // The version line comes from the build's TARVOLT_VERSION.
    EXPECT_EQ(cli.out, QByteArray("tarvolt-cli " TARVOLT_VERSION "\n"));

    const QString designer = QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-designer");
    // The designer is checked only where it was built.
    if (QFileInfo::exists(designer)) {
        QProcess p;
        p.start(designer, {"--version"});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(p.readAllStandardOutput(), QByteArray("tarvolt-designer " TARVOLT_VERSION "\n"));
    }
}

// The three steps a builder takes: a template, a translation beside the project, a language's set.
TEST_F(CliProject, TextsTranslateAndGenerateALanguage)
{
    const QString pot = dir.filePath("demo.pot");
    CliRun r = Cli({"texts", file, "-o", pot});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray templ = testutil::ReadAll(pot);
    // The text element's entry carries the reference screen1:4 and its text as a UTF-8 msgid.
    EXPECT_TRUE(templ.contains("#: screen1:4\nmsgid \"\xD0\xAD\xD0\xBA\xD1\x80\xD0\xB0\xD0\xBD\"\nmsgstr \"\"\n"))
        << templ.toStdString();
    EXPECT_FALSE(templ.contains("%5.1f")); // a readout's format is no text

    const QByteArray original = testutil::ReadAll(file);
    const QString po = dir.filePath("demo.de.po");
    // A translation file missing is named; nothing is written.
    r = Cli({"generate", file, "--language", "de"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(po).toUtf8())) << r.err.toStdString();
    // Output for a language goes into demo-<language>, and none appears when the translation is
    // missing.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("demo-de")));

    // The translator's file: the template with a msgstr filled in, and one the panel's font lacks.
    QByteArray translated = templ;
    // Filling in the one msgstr makes the translation complete, as the summary line "1 of 1"
    // confirms.
    translated.replace("\xD0\xB0\xD0\xBD\"\nmsgstr \"\"", "\xD0\xB0\xD0\xBD\"\nmsgstr \"Bild\"");
    testutil::WriteAll(po, translated);
    r = Cli({"generate", file, "--language", "de"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("de: 1 of 1 texts translated")) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("demo-de/00/01bkg.bin")));
    // Generating a language never changes the project file itself.
    EXPECT_EQ(testutil::ReadAll(file), original);

    // --strict: a warning is an error, and an earlier output stays as it was.
    const QByteArray before = testutil::ReadAll(dir.filePath("demo-de/00/01bkg.bin"));
    // The added character cannot be drawn with the panel's font, which produces a warning.
    translated.replace("Bild", "Bild\xEE\x80\x80");
    testutil::WriteAll(po, translated);
    r = Cli({"generate", file, "--language", "de", "--strict"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("warning: de: screen 1, free text, element 4: its font")) << r.err.toStdString();
    // The refused strict run leaves the earlier generated file as it was.
    EXPECT_EQ(testutil::ReadAll(dir.filePath("demo-de/00/01bkg.bin")), before);

    // A damaged file is refused with its line.
    testutil::WriteAll(po, "msgid \"x\"\nmsgstr \"y\"\nmsgstr \"z\"\n");
    r = Cli({"generate", file, "--language", "de"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(": line 3: ")) << r.err.toStdString();
}
