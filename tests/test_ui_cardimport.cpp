// File > Import SD-card set and the preview's "Save as PNG": a user given only a card opens it,
// changes one readout and writes the card again; the files not changed are the card's bytes.

#include "base/datafolders.h"
#include "output/generate.h"
#include "panel/panelset.h"
#include "test_ui_window.h"
#include "ui/upreview.h"

#include <QDirIterator>
#include <QPushButton>
#include <QTabWidget>
#include <map>

namespace {

// Maps each file under the folder, searched recursively, to its bytes, keyed by its path relative
// to the folder. Two cards written to different folders can then be compared name by name, and
// std::map keeps the keys sorted.
std::map<QString, QByteArray> FilesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = testutil::ReadAll(path);
    }
    return files;
}

class ImportWindow : public WindowTest
{
  protected:
    // The card: the example project generated as the command line does it.
    QString Card()
    {
        // The example files are copied into a work folder first, so opening and generating the
        // project never writes beside the fixtures.
        const QDir examples(QStringLiteral(TARVOLT_FIXTURES "/../../examples"));
        const QDir work(dir.filePath("work"));
        QDir().mkpath(work.path());
        for (const QString& f : examples.entryList(QDir::Files))
            QFile::copy(examples.filePath(f), work.filePath(f));
        TProject p;
        // The splash picture is set from the copied splash.jpg before the project is opened, and
        // Generate returns the card's folder.
        p.Splash().SetPicture(LoadPictureFile(work.filePath("splash.jpg")));
        p.Open(work.filePath("demo.lcd"));
        return Generate(p.GenerateJob(ProgramResFolder(QStringLiteral(TARVOLT_BIN_DIR)), dir.filePath("card")));
    }
};

} // namespace

TEST_F(ImportWindow, ACardOpensUnsavedAndWritesTheSameFilesButTheOneChanged)
{
    const QString card = Card();
    const auto before = FilesOf(card);
    TMForm& f = Make();
    // The dropped DRO leaves the window modified, so the import must first ask whether to save.
    // The Discard answer lets it go on, and exactly one question is expected.
    ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10})); // unsaved work: the save question comes first
    saveAnswer = TSaveAnswer::Discard;
    const QString project = dir.filePath("mine/lathe.lcd");
    QDir().mkpath(dir.filePath("mine"));
    QStringList reports;
    // The hooks stand in for the dialogs: the folder chooser returns the card, the save dialog
    // returns the project path, and each import report is collected.
    f.Hooks().ImportSetFolder = [&] { return card; };
    f.Hooks().SaveProjectName = [&] { return project; };
    f.Hooks().ImportReport = [&](const QString& text) { reports << text; };
    ASSERT_TRUE(Run(f, f.acImportSet));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("Generate writes the same files as the card holds")) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains("part of its background picture"));
    EXPECT_EQ(f.CurrentFile(), project);
    EXPECT_TRUE(f.Project().Modified());
    // The import names the project and marks it modified but does not write the .lcd file. Its
    // pictures folder, however, is already written beside it.
    EXPECT_FALSE(QFileInfo::exists(project)); // unsaved: Save writes it
    EXPECT_TRUE(QFileInfo(dir.filePath("mine/lathe-pictures/splash.bmp")).isFile());
    EXPECT_EQ(f.PageCount(), 2);

    // One readout changed, then Save and Generate as the user does.
    TElement* dro = nullptr;
    // Takes the first DRO on page 0; its element file is the only one expected to change.
    for (const auto& e : f.List().Items(0)->Elements())
        if (e->Kind == ekDRO && !dro)
            dro = e.get();
    ASSERT_NE(dro, nullptr);
    dro->TextColor = 0x0000FF;
    EXPECT_TRUE(f.SaveProjectCommand());
    EXPECT_TRUE(QFileInfo(project).isFile());
    const QString again =
        Generate(f.Project().GenerateJob(ProgramResFolder(QStringLiteral(TARVOLT_BIN_DIR)), dir.filePath("again")));
    const auto after = FilesOf(again);
    QStringList changed;
    // A name counts as changed if it is missing from the new card or its bytes differ. The size
    // check below catches files that exist only in the new card.
    for (const auto& [name, bytes] : before)
        if (!after.count(name) || after.at(name) != bytes)
            changed << name;
    EXPECT_EQ(changed, QStringList{"00/01.elm"});
    EXPECT_EQ(after.size(), before.size());
}

// With an empty folder the import stops before asking for a project name. With the card but a
// cancelled name, it asks once and leaves the window unnamed and unmodified.
TEST_F(ImportWindow, CancelledDialogsChangeNothing)
{
    const QString card = Card();
    TMForm& f = Make();
    int asked = 0;
    f.Hooks().ImportSetFolder = [&] { return QString(); };
    f.Hooks().SaveProjectName = [&] {
        ++asked;
        return QString();
    };
    ASSERT_TRUE(Run(f, f.acImportSet));
    f.Hooks().ImportSetFolder = [&] { return card; };
    ASSERT_TRUE(Run(f, f.acImportSet));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(f.CurrentFile().isEmpty());
    EXPECT_FALSE(f.Project().Modified());
}

TEST_F(ImportWindow, ThePreviewSavesTheShownPageAsPng)
{
    const QString card = Card();
    TPreviewForm preview;
    preview.OpenFolder(card);
    // Page index 1 is shown, so the suggested name is screen01.png.
    preview.PGpages->setCurrentIndex(1);
    QString offered;
    const QString png = dir.filePath("shown.png");
    preview.ChoosePngName = [&](const QString& suggested) {
        offered = suggested;
        return png;
    };
    preview.btSavePng->click();
    EXPECT_EQ(QFileInfo(offered).fileName(), QString("screen01.png"));
    const QImage saved(png);
    ASSERT_FALSE(saved.isNull());
    // Both images are converted to RGB32 so that only the pixels are compared, not the pixel
    // format.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), preview.PageImage(1).convertToFormat(QImage::Format_RGB32));
}
