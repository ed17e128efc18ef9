// An SD-card set back into a project: generate, import, generate again, and every file of the two
// sets must be the same bytes; what cannot come back is named.

#include "base/codepage.h"
#include "base/terror.h"
#include "base/urgb.h"
#include "cardimport/gifencode.h"
#include "cardimport/setimport.h"
#include "document/tproject.h"
#include "gifwriter.h"
#include "output/generate.h"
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
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString Path(const QString& rel) const { return QDir(root.path()).filePath(rel); }

    // Saves the project made by `fill`, opens it as the command line does (the splash picture and
    // the speed first) and generates it: the set as a user's card holds it.
    QString GenerateOriginal(const std::function<void(TProject&)>& fill, const QImage& splash = {}, int speed = 100)
    {
        {
            TProject made;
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
};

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
    gif.GlobalMap = {qRgb(255, 255, 255), qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200)};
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
    };
    int n = 0;
    for (const TRoundTrip& c : cases) {
        SCOPED_TRACE(c.Name);
        // Pictures the project names are files beside it.
        const QDir a(Path("a"));
        Gradient(22, 1).save(a.filePath("mine.bmp"));
        Gradient(240, 320).save(a.filePath("pf.bmp"));
        const QString original = GenerateOriginal(c.Fill, Gradient(240, 320), c.Speed);
        const QString project = Path(QString("b/q%1.%2").arg(n++).arg(c.Json ? "json" : "lcd"));
        TSetImport import;
        const QString again = Regenerate(original, project, &import);
        EXPECT_EQ(import.Differences.size(), 0u) << Differences(import).toStdString();
        EXPECT_TRUE(import.Refused.isEmpty()) << import.Refused.join('\n').toStdString();
        EXPECT_EQ(import.Speed, c.Speed);
        const auto before = FilesOf(original), after = FilesOf(again);
        EXPECT_GT(before.size(), 4u);
        EXPECT_EQ(Unequal(before, after), QStringList());
        EXPECT_EQ(c.Json, LooksLikeProjectJson(testutil::ReadAll(project)));
    }
}
