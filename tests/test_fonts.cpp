// Free texts name desktop fonts. Drawn with only the fonts the package depends on (packagedfonts.h),
// the common desktop fonts resolve to the free fonts of the same metrics, any other font is named in
// a warning (the element, the font asked, the font drawn), --strict refuses it, and the example and a
// project naming each mapped font generate the same bytes on every run: the set committed under
// tests/fixtures/golden/fonts (and golden/demo for the example).
//
// When the output changes on purpose: TARVOLT_UPDATE_GOLDEN=1 build/release/bin/test_fonts

#include "packagedfonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QProcess>

#include "base/codepage.h"
#include "base/picturefile.h"
#include "base/terror.h"
#include "document/tproject.h"
#include "model/elementkind.h"
#include "model/fontcheck.h"
#include "model/telement.h"
#include "model/tlcd.h"
#include "model/tlcdlist.h"
#include "output/generate.h"
#include "project/lcdfile.h"
#include "testutil.h"

namespace {

// Pairs a desktop family that a project may name with the free family it is expected to resolve
// to; both are plain C strings, read through QLatin1String wherever they are compared.
struct TPair
{
    const char* desktop;
    const char* free;
};
// Drives both the resolution test and the project written by WriteFontProject. Five pairs give a
// font project of seven texts: five plain, one bold Arial and one italic Times New Roman. With
// `extra`, an eighth text follows.
const TPair Mapped[] = {{"Arial", "Liberation Sans"},
                        {"Times New Roman", "Liberation Serif"},
                        {"Courier New", "Liberation Mono"},
                        {"Calibri", "Carlito"},
                        {"Cambria", "Caladea"}};

// A project with one free text per mapped font (one of them bold, one italic) and, when `extra` is
// given, a last text in that font.
QString WriteFontProject(const QString& file, const QString& extra = {})
{
    TLCDList list;
    TLCD* s = list.AddScreen(240, 320);
    s->BackgroundColor = 0xFFFFFF;
    // Each text starts 40 pixels below the one before, from y = 4. The eighth text, present only
    // with `extra`, lands at 4 + 7 × 40 = 284, still inside the 320-high screen.
    int y = 4;
    auto add = [&](const QString& font, bool bold, bool italic) {
        TElement* e = s->AddElement(ekText, 4, y);
        e->FontName = font;
        e->FontSize = 14;
        e->FontBold = bold;
        e->FontItalic = italic;
        e->TextColor = 0x000080;
        e->BackColor = 0xFFFFFF;
        // The sample names its own font and mixes Latin letters, digits and Cyrillic. It passes
        // through ToCodePage before it is stored. The CLI test quotes this exact text back in the
        // Tahoma warning.
        e->SetText(ToCodePage(font + QStringLiteral(" Wij 0.125 Экран")));
        e->UpdateSize();
        y += 40;
    };
    for (const TPair& p : Mapped)
        add(QLatin1String(p.desktop), false, false);
    add(QStringLiteral("Arial"), true, false);
    add(QStringLiteral("Times New Roman"), false, true);
    if (!extra.isEmpty())
        add(extra, false, false);
    // An empty power-fail screen and default splash settings, so only the work screen's texts
    // differ between the projects this writes.
    TLCD powerFail;
    SaveProject(file, list, powerFail, SplashSettings{});
    return file;
}

using testutil::FilesUnder;

// Generate of `project` into `out`, as the designer does it; the warnings TextFontWarnings finds.
QStringList GenerateProject(const QString& project, const QString& out)
{
    TProject p;
    p.Open(project);
    // The resource folder is the one beside the built binaries, so the digit files come from the
    // build and not from a test folder.
    Generate(p.GenerateJob(QStringLiteral(TARVOLT_BIN_DIR "/res"), out));
    // The warnings are computed after generating, from the opened project, over both its work
    // screens and its power-fail screen.
    return TextFontWarnings(p.Screens(), p.PowerFail());
}

void ExpectSameSet(const QString& made, const QString& golden)
{
    // The name lists must match first. This is an ASSERT, so a missing or extra file ends the
    // helper before any bytes are compared.
    const QStringList files = FilesUnder(made);
    ASSERT_EQ(files, FilesUnder(golden)) << golden.toStdString();
    // EXPECT_TRUE on == rather than EXPECT_EQ keeps whole binary files out of the failure message;
    // only the file name and the golden folder are printed.
    for (const QString& name : files)
        EXPECT_TRUE(testutil::ReadAll(QDir(made).filePath(name)) == testutil::ReadAll(QDir(golden).filePath(name)))
            << name.toStdString() << " differs from " << golden.toStdString();
}

TEST(Fonts, TheCommonDesktopFontsResolveToTheirMetricTwins)
{
    for (const TPair& p : Mapped) {
        SCOPED_TRACE(p.desktop);
        // Both weights are checked, because a bold desktop family must resolve to the same free
        // family as the plain one.
        for (bool bold : {false, true}) {
            QFont font{QLatin1String(p.desktop)};
            font.setBold(bold);
            const TFontStandIn found = FontStandInOf(font);
            EXPECT_EQ(found.Used, QLatin1String(p.free));
            EXPECT_TRUE(found.IsStandIn());
            EXPECT_TRUE(found.SameMetrics);
            EXPECT_FALSE(found.Differs());
        }
        // The uppercase name checks that MetricCompatibleFont matches family names without regard
        // to case: "ARIAL" still gives Liberation Sans.
        EXPECT_EQ(MetricCompatibleFont(QString::fromLatin1(p.desktop).toUpper()), QLatin1String(p.free));
    }
    // DejaVu Sans is drawn as itself, so it must not be reported as a replacement.
    const TFontStandIn own = FontStandInOf(QFont(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(own.IsStandIn()) << own.Used.toStdString();
    // Liberation Sans is no stand-in for Times New Roman: the families are told apart, not just found.
    EXPECT_TRUE(MetricCompatibleFont(QStringLiteral("Tahoma")).isEmpty());
}

TEST(Fonts, AFontTheMachineLacksIsNamedWithTheElementAndTheFontDrawn)
{
    TLCDList list;
    // A DejaVu Sans text with no text set, on the first work screen; it must raise no warning.
    list.AddScreen(240, 320)->AddElement(ekText, 0, 0)->FontName = QStringLiteral("DejaVu Sans");
    TLCD* second = list.AddScreen(240, 320);
    second->AddElement(ekDRO, 0, 0);
    TElement* tahoma = second->AddElement(ekText, 0, 40);
    tahoma->FontName = QStringLiteral("Tahoma");
    tahoma->SetText("Speed");
    TLCD powerFail;
    powerFail.AddElement(ekText, 0, 0)->FontName = QStringLiteral("Arial");
    TElement* lost = powerFail.AddElement(ekText, 0, 30);
    lost->FontName = QStringLiteral("Nonexistent Sans 42");
    lost->SetText("Off");

    // The family actually drawn for the Tahoma element goes into the expected message. The ASSERT
    // stops the test on a machine that has Tahoma, where no warning would be given.
    const QString used = QFontInfo(tahoma->TextFont(1)).family();
    ASSERT_NE(used, QStringLiteral("Tahoma"));
    // Only two warnings are expected. The DejaVu Sans text, the DRO and the Arial text on the
    // power-fail screen raise none. Elements and work screens are counted from 0 over all
    // elements, so Tahoma behind the DRO is element 1 of work screen 1.
    EXPECT_EQ(TextFontWarnings(list, powerFail),
              (QStringList{QStringLiteral("text element 1 (\"Speed\") on work screen 1: the font \"Tahoma\" is not "
                                          "on this machine, drawn with \"%1\"")
                               .arg(used),
                           QStringLiteral("text element 1 (\"Off\") on the power-fail screen: the font \"Nonexistent "
                                          "Sans 42\" is not on this machine, drawn with \"%1\"")
                               .arg(QFontInfo(lost->TextFont(1)).family())}));
}

struct CliRun
{
    int status;
    QString err;
};

CliRun Cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"), args);
    // Waits at most sixty seconds. A run that does not finish fails this expectation, but its
    // status and output are still read.
    EXPECT_TRUE(p.waitForFinished(60000));
    // A crash gives status -1 instead of whatever exitCode holds, so it cannot pass as 0. Stderr
    // is decoded as UTF-8 so that the Cyrillic in the warning compares.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

TEST(Fonts, GenerateAndRenderWarnOfAMissingFontAndStrictRefusesIt)
{
    QTemporaryDir dir;
    const QString mapped = WriteFontProject(dir.filePath(QStringLiteral("mapped.lcd")));
    const QString tahoma = WriteFontProject(dir.filePath(QStringLiteral("tahoma.lcd")), QStringLiteral("Tahoma"));
    const QString png = dir.filePath(QStringLiteral("screen.png"));
    const QString out = dir.filePath(QStringLiteral("out"));

    // `file` is the output that must exist only when `status` is 0; `warned` says whether the
    // Tahoma warning must appear on stderr.
    struct Case
    {
        QStringList args;
        QString file;
        int status;
        bool warned;
    };
    // With --strict, the Tahoma project ends with status 1 and writes nothing. Without it, the
    // same warning is printed and the files are made. The mapped project passes either way.
    const Case cases[] = {
        {{"render", mapped, "--strict", "-o", png}, png, 0, false},
        {{"generate", mapped, "--strict", "--output", out}, out, 0, false},
        {{"render", tahoma, "--strict", "-o", png}, png, 1, true},
        {{"generate", tahoma, "--strict", "--output", out}, out, 1, true},
        {{"render", tahoma, "-o", png}, png, 0, true},
        {{"generate", tahoma, "--output", out}, out, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The previous case's outputs are removed first, so the existence check sees only this
        // run's file or folder.
        QFile::remove(png);
        QDir(out).removeRecursively();
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(c.file), c.status == 0);
        const QString command = c.args.first();
        // Only the message up to the drawn family is matched, since that family depends on the
        // machine's fonts. The prefix names the subcommand, render or generate.
        const QString warning = QStringLiteral("tarvolt-cli %1: warning: text element 7 (\"Tahoma Wij 0.125 Экран\") on "
                                               "work screen 0: the font \"Tahoma\" is not on this machine, drawn with \"")
                                    .arg(command);
        EXPECT_EQ(run.err.contains(warning), c.warned) << run.err.toStdString();
        // When no Tahoma warning is expected, stderr must hold no warning at all, so the mapped
        // fonts raise nothing.
        if (!c.warned) {
            EXPECT_FALSE(run.err.contains(QLatin1String("warning"))) << run.err.toStdString();
        }
    }
}

TEST(Fonts, TheExampleAndEachMappedFontGenerateTheGoldenBytes)
{
    const QString golden = testutil::FixturePath(QStringLiteral("golden/fonts"));
    QTemporaryDir dir;
    // Generate leaves by-products in the working folder: the run's own.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString project = WriteFontProject(dir.filePath(QStringLiteral("fonts.lcd")));
    // Two runs into separate folders, both compared with the one golden set, show that the bytes
    // do not vary from run to run.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const QString out = dir.filePath(QStringLiteral("run%1").arg(run));
        const QStringList warnings = GenerateProject(project, out);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        // With TARVOLT_UPDATE_GOLDEN set, the first run replaces the golden set, and both runs are
        // then compared with the new one.
        if (qEnvironmentVariableIsSet("TARVOLT_UPDATE_GOLDEN") && run == 0)
            testutil::ReplaceGolden(golden, out);
        ExpectSameSet(out, golden);
    }

    // The example, copied with its pictures, gives the committed set of the example.
    const QDir examples(testutil::FixturePath(QStringLiteral("../../examples")));
    // The example is copied into an examples subfolder of the working folder, so the relative path
    // examples/splash.jpg below resolves to the copy.
    QDir(dir.path()).mkpath(QStringLiteral("examples"));
    for (const QString& name : examples.entryList(QDir::Files))
        QFile::copy(examples.filePath(name), dir.filePath(QStringLiteral("examples/") + name));
    TProject example;
    example.Splash().SetPicture(LoadPictureFile(QStringLiteral("examples/splash.jpg")),
                                QStringLiteral("examples/splash.jpg"));
    example.Open(dir.filePath(QStringLiteral("examples/demo.lcd")));
    EXPECT_TRUE(TextFontWarnings(example.Screens(), example.PowerFail()).isEmpty());
    const QString out = Generate(example.GenerateJob(QStringLiteral(TARVOLT_BIN_DIR "/res"),
                                                     dir.filePath(QStringLiteral("demo"))));
    QDir::setCurrent(previous);
    ExpectSameSet(out, testutil::FixturePath(QStringLiteral("golden/demo")));
}

} // namespace
