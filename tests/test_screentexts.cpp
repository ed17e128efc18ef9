#include <gtest/gtest.h>

#include "base/codepage.h"
#include "base/terror.h"
#include "document/screentexts.h"
#include "document/tproject.h"
#include "model/render.h"
#include "output/generate.h"
#include "project/lcdfile.h"
#include "testutil.h"

#include <QDirIterator>
#include <map>

namespace {

QByteArray Cp(const char* utf8)
{
    return ToCodePage(QString::fromUtf8(utf8));
}

// Every file of a folder, by its name relative to the folder.
std::map<QString, QByteArray> Files(const QString& folder)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[QDir(folder).relativeFilePath(path)] = testutil::ReadAll(path);
    }
    return out;
}

// Two screens sharing a text, a status line, a clock, a DRO (whose format is no text), an image (whose
// file name is none) and a text with a use of its own in the translation file.
class ScreenTexts : public testing::Test
{
  protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path()); // Generate's listing lands here
        TLCDList list;
        TLCD powerFail;
        TLCD* s1 = list.AddScreen(240, 320);
        s1->AddElement(ekText, 10, 10)->SetText("Spindle");         // screen1:1
        s1->AddElement(ekDRO, 10, 40)->Format = "%.2f";              // screen1:2
        s1->AddElement(ekStatus, 0, 300)->SetText("Ready");           // screen1:3
        s1->AddElement(ekClock, 0, 100);                              // screen1:4
        s1->AddElement(ekImage, 100, 100)->Text = "picture.bmp";      // screen1:5
        TLCD* s2 = list.AddScreen(240, 320);
        s2->AddElement(ekText, 20, 20)->SetText("Spindle");           // screen2:1
        s2->AddElement(ekText, 20, 60)->SetText("Feed");              // screen2:2
        powerFail.AddElement(ekDRO, 10, 20);
        file = dir.filePath("lathe.lcd");
        for (int i = 0; i < list.Count(); ++i)
            RenderScreen(*list.Items(i)); // DRO texts as last drawn
        SaveProject(file, list, powerFail, SplashSettings{});
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString Generated(TProject& project, const QString& name)
    {
        const QString out = dir.filePath(name);
        Generate(project.GenerateJob(QString(), out));
        return out;
    }

    QTemporaryDir dir;
    QString previous;
    QString file;
};

const QByteArray German = "msgid \"\"\nmsgstr \"Language: de\\n\"\n\n"
                          "msgid \"Spindle\"\nmsgstr \"\xD0\xA8\xD0\xBF\xD0\xB8\xD0\xBD\xD0\xB4\xD0\xB5\xD0\xBB\xD1\x8C\"\n\n"
                          "msgctxt \"screen2:1\"\nmsgid \"Spindle\"\nmsgstr \"Spindel 2\"\n\n"
                          "msgid \"Ready\"\nmsgstr \"Bereit\"\n\n"
                          "#, fuzzy\nmsgid \"Feed\"\nmsgstr \"Vorschub\"\n\n"
                          "msgid \"01/01/2011 12:00:00\"\nmsgstr \"\"\n";

} // namespace

TEST_F(ScreenTexts, TheTemplateHoldsEachShownTextOnceWithItsUses)
{
    TLCDList list;
    TLCD powerFail;
    LoadProject(file, list, powerFail);
    const QByteArray pot = TextTemplate(list, powerFail, "lathe");
    EXPECT_EQ(TextTemplate(list, powerFail, "lathe"), pot);
    const TPoCatalog po = ReadPo(pot, "lathe.pot");
    EXPECT_EQ(po.HeaderField("Project-Id-Version"), "lathe");
    QStringList ids;
    for (const TPoMessage& m : po.Messages) {
        ids << m.Id;
        EXPECT_FALSE(m.HasContext);
        EXPECT_TRUE(m.Text.isEmpty());
    }
    EXPECT_EQ(ids, (QStringList{"Spindle", "Ready", "01/01/2011 12:00:00", "Feed"}));
    const TPoMessage& spindle = *po.Find("Spindle");
    EXPECT_EQ(spindle.References, (QStringList{"screen1:1", "screen2:1"}));
    EXPECT_EQ(spindle.ExtractedComments,
              (QStringList{"screen 1, free text, element 1", "screen 2, free text, element 1"}));
    EXPECT_EQ(po.Find("Ready")->ExtractedComments, QStringList{"screen 1, status line, element 3"});
    EXPECT_EQ(po.Find("01/01/2011 12:00:00")->References, QStringList{"screen1:4"});
}

// The heart of it: the set of a language equals, file for file, the set of the same project with its
// texts replaced by hand and saved; the project it was made from is left exactly as it was.
TEST_F(ScreenTexts, ALanguagesSetEqualsTheProjectTranslatedByHand)
{
    const QByteArray original = testutil::ReadAll(file);
    TProject project;
    project.Open(file);
    const QString plain = Generated(project, "plain");
    // Generate gives every DRO the text its format makes; that much a plain Generate changes too.
    const QByteArray generated = ProjectBytes(project.Screens(), project.PowerFail(), project.GatherSplash());
    QString translated;
    {
        TScreenLanguage de(project.Screens(), project.PowerFail(), ReadPo(German, "lathe.de.po"), "de");
        EXPECT_EQ(de.TextCount(), 4);
        EXPECT_EQ(de.TranslatedCount(), 2); // Spindle and Ready; Feed is fuzzy, the clock empty
        translated = Generated(project, "lathe-de");
    }
    EXPECT_TRUE(ProjectBytes(project.Screens(), project.PowerFail(), project.GatherSplash()) == generated);
    EXPECT_FALSE(project.Modified());
    EXPECT_EQ(project.UndoStack().count(), 0);
    EXPECT_EQ(testutil::ReadAll(file), original);

    {
        TLCDList list;
        TLCD powerFail;
        const TLoadResult loaded = LoadProject(file, list, powerFail);
        list.Items(0)->Item(0)->SetText(Cp("Шпиндель"));
        list.Items(0)->Item(2)->SetText("Bereit");
        list.Items(1)->Item(0)->SetText("Spindel 2");
        SaveProject(dir.filePath("byhand.lcd"), list, powerFail, loaded.Splash);
    }
    TProject byHand;
    byHand.Open(dir.filePath("byhand.lcd"));
    const QString expected = Generated(byHand, "byhand");

    const auto got = Files(translated), want = Files(expected);
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [name, bytes] : want) {
        ASSERT_TRUE(got.count(name)) << name.toStdString();
        EXPECT_TRUE(got.at(name) == bytes) << name.toStdString();
    }
    // Not the same as the untranslated set: the translations did reach the files.
    const auto untranslated = Files(plain);
    EXPECT_NE(untranslated.at("00/01bkg.bin"), got.at("00/01bkg.bin"));
    EXPECT_NE(untranslated.at("00/01.elm"), got.at("00/01.elm")); // the status line's width
    EXPECT_NE(untranslated.at("01/01bkg.bin"), got.at("01/01bkg.bin"));
}

// A free text is drawn with its font, so it may hold what the code page cannot: the screen shows the
// translation itself, not question marks.
TEST_F(ScreenTexts, AFreeTextShowsCharactersBeyondTheCodePage)
{
    TProject project;
    project.Open(file);
    TLCD& screen = *project.Screens().Items(1);
    const QByteArray po = "msgid \"Feed\"\nmsgstr \"Gr\xC3\xB6\xC3\x9F\xCE\xB1\"\n";
    QImage shown;
    {
        TScreenLanguage de(project.Screens(), project.PowerFail(), ReadPo(po, "x.po"), "de");
        // Wider than "Feed", but every character is in the font.
        ASSERT_EQ(de.Warnings().size(), 1);
        EXPECT_TRUE(de.Warnings()[0].contains("larger than the element")) << de.Warnings()[0].toStdString();
        shown = RenderScreen(screen);
    }
    screen.Item(1)->SetText("Gr???");
    const QImage marks = RenderScreen(screen);
    screen.Item(1)->SetText("Feed");
    EXPECT_NE(shown, marks);
    EXPECT_NE(shown, RenderScreen(screen));
}

TEST_F(ScreenTexts, WhatThePanelCannotShowIsNamed)
{
    struct Case
    {
        const char* what;
        QByteArray po;
        QStringList warnings; // each a part of one warning, in order
    };
    const Case cases[] = {
        {"status line beyond the code page",
         "msgid \"Ready\"\nmsgstr \"Gr\xC3\xB6\xC3\x9F\"\n",
         {"de: screen 1, status line, element 3: the panel's font cannot show \"\xC3\xB6\" (U+00F6), \"\xC3\x9F\" (U+00DF)"}},
        {"a line break in a clock",
         "msgid \"01/01/2011 12:00:00\"\nmsgstr \"01.01.2011\\n12:00\"\n",
         {"de: screen 1, clock, element 4: the panel's font cannot show (U+000A)"}},
        {"Cyrillic in a status line is fine", "msgid \"Ready\"\nmsgstr \"\xD0\x93\xD0\xBE\xD1\x82\xD0\xBE\xD0\xB2\"\n", {}},
        {"a character the free text's font lacks",
         "msgid \"Feed\"\nmsgstr \"F\xEE\x80\x80\"\n",
         {"de: screen 2, free text, element 2: its font \"Times New Roman\" has no \"\xEE\x80\x80\" (U+E000)"}},
        {"a longer status line",
         "msgid \"Ready\"\nmsgstr \"Bereit zum Start\"\n",
         {"de: screen 1, status line, element 3: the translation is 128 x 14 pixels, larger than the element (40 x 14)"}},
        {"past the screen's edge",
         "msgid \"01/01/2011 12:00:00\"\nmsgstr \"Mittwoch, 01. Januar 2011 12:00:00\"\n",
         {"de: screen 1, clock, element 4: the translation reaches past the screen's edge (272 x 14 pixels at 0;100 "
          "on a screen of 240 x 320)"}},
        {"shorter is fine", "msgid \"Spindle\"\nmsgstr \"S\"\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TProject project;
        project.Open(file);
        TScreenLanguage de(project.Screens(), project.PowerFail(), ReadPo(c.po, "x.po"), "de");
        ASSERT_EQ(de.Warnings().size(), c.warnings.size()) << de.Warnings().join('\n').toStdString();
        for (int i = 0; i < c.warnings.size(); ++i)
            EXPECT_EQ(de.Warnings()[i], c.warnings[i]);
    }
}

TEST_F(ScreenTexts, TranslationFilesLieBesideTheProject)
{
    EXPECT_EQ(TranslationFile(file, "de"), dir.filePath("lathe.de.po"));
    EXPECT_EQ(LanguageOutputFolder(file, "pt_BR"), dir.filePath("lathe-pt_BR"));
    for (const char* name : {"lathe.de.po", "lathe.pt_BR.po", "lathe.po", "other.fr.po", "lathe.x y.po"})
        testutil::WriteAll(dir.filePath(name), "");
    EXPECT_EQ(TranslationLanguages(file), (QStringList{"de", "pt_BR"}));

    try {
        ReadTranslation(file, "fr");
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const TError& e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(dir.filePath("lathe.fr.po"))))
            << e.Message().toStdString();
    }
    for (const char* bad : {"../de", "", "de/x", "d"})
        EXPECT_THROW(ReadTranslation(file, bad), TError) << bad;
    testutil::WriteAll(dir.filePath("lathe.de.po"), "msgid \"Run\"\nmsgstr \"a\" b\n");
    try {
        ReadTranslation(file, "de");
        ADD_FAILURE() << "a damaged file was accepted";
    } catch (const TError& e) {
        EXPECT_TRUE(e.Message().startsWith(QDir::toNativeSeparators(dir.filePath("lathe.de.po")) + ": line 2: "))
            << e.Message().toStdString();
    }
}
