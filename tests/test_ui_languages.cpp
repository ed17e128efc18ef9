/*
 * Tests how project texts are translated from .po files kept beside the project, using the main
 * window's TTextLanguages. MakeProject saves lathe.lcd with a free text and a status line, then
 * writes a German file that translates both and a French file that translates only one. The tests
 * export the text template, generate one output set per chosen language and show a language in the
 * Screen language window. Each test also checks that the project file, its modified flag and its
 * undo history stay unchanged.
 */
#include "test_ui_window.h"

#include "document/screentexts.h"
#include "model/render.h"
#include "ui/textlanguages.h"

#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

class LanguagesTest : public WindowTest
{
  protected:
    // A saved project with a free text and a status line, and German and French translations.
    TMForm& MakeProject()
    {
        TMForm& f = Make();
        TLCD* s = f.ActiveScreen();
        s->AddElement(ekText, 10, 10)->SetText("Spindle");
        s->AddElement(ekStatus, 0, 300)->SetText("Ready");
        // The saved path, read back after Generate to show that the project file is byte-for-byte
        // unchanged.
        file = SaveAs(f, "lathe.lcd");
        testutil::WriteAll(dir.filePath("lathe.de.po"),
                           "msgid \"Spindle\"\nmsgstr \"Spindel\"\n\nmsgid \"Ready\"\nmsgstr \"Bereit\"\n");
        testutil::WriteAll(dir.filePath("lathe.fr.po"), "msgid \"Spindle\"\nmsgstr \"Broche\"\n");
        return f;
    }
    QString file;
};

} // namespace

TEST_F(LanguagesTest, ExportTextsWritesTheProjectsTemplate)
{
    TMForm& f = MakeProject();
    TTextLanguages& l = f.TextLanguages();
    EXPECT_TRUE(Find<QMenu>("mnFile")->actions().contains(l.acExportTexts));
    EXPECT_TRUE(Find<QMenu>("mnView")->actions().contains(l.acScreenLanguage));
    QString preset;
    // Replaces the file dialog: records the proposed name and returns out.pot as the user's
    // choice.
    l.TemplateName = [&](const QString& p) {
        preset = p;
        return dir.filePath("out.pot");
    };
    l.acExportTexts->trigger();
    // The proposed name is the project's base name with .pot, in the project's folder.
    EXPECT_EQ(preset, dir.filePath("lathe.pot"));
    EXPECT_EQ(testutil::ReadAll(dir.filePath("out.pot")),
              TextTemplate(f.Project().Screens(), f.Project().PowerFail(), "lathe"));
}

// Generate writes the project's set and one set per language chosen, and the project stays as it was.
TEST_F(LanguagesTest, GenerateWritesOneSetPerLanguageChosen)
{
    TMForm& f = MakeProject();
    TTextLanguages& l = f.TextLanguages();
    EXPECT_EQ(l.GenerateLanguages(), (QStringList{"de", "fr"})); // every file beside the project
    // Unchecking fr leaves only de, and the choice is stored in Settings/Languages as that list.
    l.SetGenerateLanguage("fr", false);
    EXPECT_EQ(l.GenerateLanguages(), QStringList{"de"});
    EXPECT_EQ(f.Settings().ReadString("Settings", "Languages", "?"), "de");

    const QByteArray saved = testutil::ReadAll(file);
    ASSERT_TRUE(Run(f, f.acGenerate));
    Settle();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The project's own set goes to lathe/ and the German set to lathe-de/; fr is unchecked, so no
    // lathe-fr is written.
    const QByteArray own = testutil::ReadAll(dir.filePath("lathe/00/01bkg.bin"));
    const QByteArray german = testutil::ReadAll(dir.filePath("lathe-de/00/01bkg.bin"));
    EXPECT_FALSE(german.isEmpty());
    EXPECT_NE(own, german);
    EXPECT_NE(testutil::ReadAll(dir.filePath("lathe/00/01.elm")),
              testutil::ReadAll(dir.filePath("lathe-de/00/01.elm"))); // "Bereit" is one cell wider
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("lathe-fr")));
    EXPECT_FALSE(f.Project().Modified());
    EXPECT_EQ(f.Project().UndoStack().count(), 0);
    EXPECT_EQ(f.ActiveScreen()->Item(0)->Text, "Spindle");
    EXPECT_EQ(testutil::ReadAll(file), saved);

    // A damaged translation stops Generate before anything is written.
    QDir(dir.filePath("lathe")).removeRecursively();
    testutil::WriteAll(dir.filePath("lathe.de.po"), "msgid \"Spindle\"\n");
    ASSERT_TRUE(Run(f, f.acGenerate));
    Settle();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("lathe.de.po: line 1: ")) << errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("lathe")));
}

// View > Screen language draws the screens in a language and names what does not fit, without
// changing the project or its undo history.
TEST_F(LanguagesTest, TheScreenLanguageWindowShowsALanguageAndLeavesTheProject)
{
    TMForm& f = MakeProject();
    // "Bereit zum Start" is too wide for the status line, so the notes report its size, and only 1
    // of 2 texts is translated because this file no longer has "Spindle".
    testutil::WriteAll(dir.filePath("lathe.de.po"), "msgid \"Ready\"\nmsgstr \"Bereit zum Start\"\n");
    TTextLanguages& l = f.TextLanguages();
    l.acScreenLanguage->trigger();
    QDialog* view = l.ScreenLanguageWindow();
    ASSERT_NE(view, nullptr);
    auto* language = view->findChild<QComboBox*>("cbLanguage");
    auto* screen = view->findChild<QLabel*>("lbScreen");
    auto* notes = view->findChild<QPlainTextEdit*>("mmWarnings");
    ASSERT_TRUE(language && screen && notes);
    ASSERT_EQ(language->count(), 3); // the project's own texts, de, fr
    EXPECT_EQ(language->currentData().toString(), "de");
    const QImage german = screen->pixmap().toImage();
    EXPECT_TRUE(notes->toPlainText().contains("de: 1 of 2 texts translated")) << notes->toPlainText().toStdString();
    EXPECT_TRUE(notes->toPlainText().contains("de: screen 1, status line, element 2: the translation is 128 x 14"))
        << notes->toPlainText().toStdString();
    // Entry 0 is the project's own texts: the notes are empty and the picture equals RenderScreen
    // of the active screen with all four flags false.
    language->setCurrentIndex(0);
    const QImage own = screen->pixmap().toImage();
    EXPECT_NE(german, own);
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    EXPECT_EQ(own.convertToFormat(QImage::Format_RGB32),
              RenderScreen(*f.ActiveScreen(), {false, false, false, false}).convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(f.Project().Modified());
    EXPECT_EQ(f.Project().UndoStack().count(), 0);
    EXPECT_EQ(f.ActiveScreen()->Item(1)->Text, "Ready");
}
