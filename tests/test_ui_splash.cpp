// The main window's splash panel, picture and animation commands, Generate and the download window.

#include "dialogs/udownload.h"
#include "gifwriter.h"
#include "base/picturefile.h"
#include "base/picturepixels.h"
#include "base/urgb.h"
#include "output/digits.h"
#include "output/generate.h"
#include "document/edits.h"
#include "project/lcdfile.h"
#include "model/render.h"
#include "panel/panelrender.h"
#include "panel/panelset.h"
#include "test_ui_window.h"
#include "testpictures.h"
#include "ui/splashpanel.h"
#include "ui/settingsfile.h"
#include "ui/timegroup.h"
#include "widgets/radiogroup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <set>

namespace {

// Fixture for the splash panel: it finds the panel's widgets by object name and writes test GIFs
// and BMPs into the fixture's temporary `dir`. Tests pass those files to the window by setting
// `gifName` or `pictureName` before they trigger the load actions.
class SplashWindow : public WindowTest
{
  protected:
    QCheckBox* Show() const { return Find<QCheckBox>("chTime"); }
    QCheckBox* Transparent() const { return Find<QCheckBox>("chTRN"); }
    QLabel* Field(const char* name) const { return Find<QLabel>(name); }
    QListWidget* Frames() const { return Find<QListWidget>("LV"); }
    // A real mouse click through QTest, so the widget's own click handling runs and emits its
    // signals; setChecked on a checkbox would not do that.
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // A GIF of 32 x 32 frames, one solid colour each.
    QString WriteWheel(const std::vector<QRgb>& colours)
    {
        gifwriter::Gif gif;
        gif.Width = gif.Height = 32;
        gif.GlobalMap = colours;
        for (size_t i = 0; i < colours.size(); ++i)
            gif.Frames.push_back(gifwriter::SolidFrame(0, 0, 32, 32, quint8(i)));
        const QString file = dir.filePath(QStringLiteral("wheel.gif"));
        EXPECT_TRUE(gifwriter::WriteGif(file, gif));
        return file;
    }
    // 240 x 320 is the portrait splash size. The picture is saved as BMP so the window's picture
    // commands decode it as a normal file.
    QString WritePicture(const QString& name, QRgb colour, QSize size = {240, 320})
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(testutil::SolidImage(size.width(), size.height(), colour).save(file, "BMP"));
        return file;
    }
    // The distinct colours of what a label shows.
    static std::set<QRgb> Colours(const QLabel* label)
    {
        const QImage image = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
        return colours;
    }
    // The Generate output folder sits beside the project and takes its complete base name:
    // dir/demo.lcd gives dir/demo.
    QString Out(const QString& project) const
    {
        return QDir(dir.path()).filePath(QFileInfo(project).completeBaseName());
    }
};

TEST_F(SplashWindow, ClockSwitchPlacesTheFieldsAndTheDigitSizeResizesThem)
{
    TMForm& f = Make();
    auto* width = Find<QSpinBox>("cxTMw");
    // isVisibleTo(&f) tests visibility relative to the window, so it works while the form is not
    // shown on screen.
    EXPECT_FALSE(Field("ITM1")->isVisibleTo(&f));
    EXPECT_FALSE(width->isEnabled());

    // Turning the clock on marks the list modified and unlocks the digit-size boxes.
    Click(Show());
    EXPECT_TRUE(f.List().Modified);
    EXPECT_TRUE(width->isEnabled());
    EXPECT_TRUE(Field("ITM1")->isVisibleTo(&f));
    EXPECT_EQ(Field("ITM1")->geometry(), QRect(0, 0, 50, 35));
    EXPECT_EQ(Field("ITM2")->geometry(), QRect(70, 0, 50, 35));

    // A field is two digits wide, so a digit width of 30 makes a field 60 wide. The minutes field
    // keeps its left of 70 while it widens.
    width->setValue(30);
    EXPECT_EQ(Field("ITM1")->width(), 60);
    EXPECT_EQ(Field("ITM2")->geometry(), QRect(70, 0, 60, 35));
    // The field height follows the digit height directly.
    Find<QSpinBox>("cxTMh")->setValue(40);
    EXPECT_EQ(Field("ITM2")->height(), 40);

    Click(Show()); // off: hidden, size locked
    EXPECT_FALSE(Field("ITM2")->isVisibleTo(&f));
    EXPECT_FALSE(width->isEnabled());
    // Turning the clock back on places the minutes field again, 20 px past the hours field's right
    // edge, as in the first placement (50 to 70). The edge is now 60, so minutes start at 80, and
    // GatherSplash reads 80 back.
    Click(Show());
    EXPECT_EQ(Field("ITM2")->geometry(), QRect(80, 0, 60, 40));
    EXPECT_EQ(f.GatherSplash().MinutesLeft, 80);
}

TEST_F(SplashWindow, TransparentClockShowsItsDigitsOnTheColourBelow)
{
    TMForm& f = Make();
    // A solid blue picture makes the colour under the fields known, so a transparent field can
    // only show black digits and blue.
    f.SetSplashPicture(testutil::SolidImage(240, 320, qRgb(0, 0, 255)), QString());
    Click(Show());
    // Opaque: the digits in the digit colour (black) on the clock background, the desktop's button
    // face until one is picked.
    const QRgb buttonFace = ToQColor(ButtonFaceColor).rgb() & 0xFFFFFF;
    EXPECT_EQ(Colours(Field("ITM1")), (std::set<QRgb>{0x000000, buttonFace}));

    // In transparent mode the field background is the picture under the field.
    Click(Transparent());
    for (const char* name : {"ITM1", "ITM2"})
        EXPECT_EQ(Colours(Field(name)), (std::set<QRgb>{0x000000, 0x0000FF})) << name;

    // A new digit colour from the colour dialog recolours at once; a cancelled dialog changes nothing.
    pickedColour = QColor(255, 0, 0);
    // The digit-colour button takes its colour from the fixture's colour dialog through
    // `pickedColour`. Its text colour then shows the picked colour.
    Click(Find<QPushButton>("Panel2"));
    EXPECT_EQ(Colours(Field("ITM2")), (std::set<QRgb>{0xFF0000, 0x0000FF}));
    EXPECT_EQ(Find<QPushButton>("Panel2")->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // Modified is cleared so the test can see that the cancelled dialog at 683 leaves the list
    // unmodified.
    f.List().SetModified(false);
    // An invalid QColor is the dialog's cancel answer.
    pickedColour = QColor();
    Click(Find<QPushButton>("Panel2"));
    EXPECT_FALSE(f.List().Modified);
    EXPECT_EQ(f.Splash().ClockDigitColor(), 0x0000FFu); // red as 0x00BBGGRR

    // Opaque again: the red digits on the background picked from under the fields.
    Click(Transparent());
    for (const char* name : {"ITM1", "ITM2"})
        EXPECT_EQ(Colours(Field(name)), (std::set<QRgb>{0xFF0000, 0x0000FF})) << name;
}

TEST_F(SplashWindow, DraggedControlsStayOnTheSplashPicture)
{
    TMForm& f = Make();
    gifName = WriteWheel({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    f.acLoadGIF->trigger();
    auto* anime = Find<QLabel>("Anime");
    ASSERT_TRUE(anime->isVisibleTo(&f));
    ASSERT_EQ(anime->size(), QSize(32, 32));

    // Modified is cleared first to show that moving the label does not mark the list until the
    // button is released.
    f.List().SetModified(false);
    // The move shifts the label by the pointer's travel of (395, 20). Its x is held at 240 − 32 =
    // 208, so the 32-wide animation keeps its right edge on the picture.
    Mouse(anime, QEvent::MouseButtonPress, {5, 5});
    Mouse(anime, QEvent::MouseMove, {400, 25});
    EXPECT_EQ(anime->geometry(), QRect(208, 20, 32, 32)); // right edge at 240
    EXPECT_FALSE(f.List().Modified);
    // The release point does not place the label; the last move already did. The release stores
    // the position, which GatherSplash then reports as GifLeft.
    Mouse(anime, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_TRUE(f.List().Modified);
    EXPECT_EQ(f.GatherSplash().GifLeft, 208);

    // A clock field is dragged the same way, and may not leave the picture either.
    Click(Show());
    QLabel* minutes = Field("ITM2");
    // A travel of (−510, 100) would push the minutes field off the left edge. Its x is held at 0
    // and its y becomes 100; FieldPosition stores that clamped place.
    Mouse(minutes, QEvent::MouseButtonPress, {10, 10});
    Mouse(minutes, QEvent::MouseMove, {-500, 110});
    Mouse(minutes, QEvent::MouseButtonRelease, {0, 0});
    EXPECT_EQ(minutes->geometry(), QRect(0, 100, 50, 35));
    EXPECT_EQ(f.Splash().FieldPosition(ClockField::Minutes), QPoint(0, 100));
}

TEST_F(SplashWindow, FrameListAndItsDeleteItem)
{
    TMForm& f = Make();
    gifName = WriteWheel({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    f.acLoadGIF->trigger();
    QListWidget* lv = Frames();
    ASSERT_EQ(lv->count(), 3);
    EXPECT_EQ(lv->viewMode(), QListView::IconMode);
    // A white list base means frames are loaded; after unloading, the base turns grey (checked at
    // 763).
    EXPECT_EQ(lv->palette().color(QPalette::Base), QColor(Qt::white));
    // The first action of the frame list's context menu is the delete command.
    auto* remove = Find<QMenu>("ppFrames")->actions().value(0);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Delete item"));

    // Without a selected entry nothing goes.
    lv->clearSelection();
    remove->trigger();
    EXPECT_EQ(lv->count(), 3);

    // The middle frame (green) is removed. The two left keep their names, wheel-0.bmp and
    // wheel-2.bmp, so entries are not renumbered.
    lv->setCurrentRow(1);
    remove->trigger();
    ASSERT_EQ(lv->count(), 2);
    ASSERT_EQ(f.Animation().FrameCount(), 2);
    const std::pair<QString, QRgb> expected[] = {{QStringLiteral("wheel-0.bmp"), qRgb(255, 0, 0)},
                                                 {QStringLiteral("wheel-2.bmp"), qRgb(0, 0, 255)}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lv->item(i)->text(), expected[i].first);
        // Each entry is checked twice: by the colour at the centre of its icon and by pixel (1, 1)
        // of the stored frame picture.
        const QImage icon = lv->item(i)->icon().pixmap(lv->iconSize()).toImage();
        EXPECT_EQ(icon.pixel(icon.width() / 2, icon.height() / 2) & 0xFFFFFF, expected[i].second & 0xFFFFFF);
        EXPECT_EQ(f.Animation().Frames()[size_t(i)].Picture.pixel(1, 1) & 0xFFFFFF,
                  expected[i].second & 0xFFFFFF);
    }

    // A GIF that cannot be decoded shows the decoder's error and keeps the frames.
    testutil::WriteAll(gifName, QByteArray("GIF89a broken"));
    f.acLoadGIF->trigger();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(lv->count(), 2);
    EXPECT_EQ(f.Animation().FrameCount(), 2);

    // Unloading empties the list and hides the animation label.
    f.acUnLoadGIF->trigger();
    EXPECT_EQ(lv->count(), 0);
    EXPECT_FALSE(Find<QLabel>("Anime")->isVisibleTo(&f));
    EXPECT_EQ(lv->palette().color(QPalette::Base), QColor(0x80, 0x80, 0x80));
}

TEST_F(SplashWindow, SpeedDrivesThePreviewTimer)
{
    TMForm& f = Make();
    auto* timer = f.findChild<QTimer*>(QStringLiteral("Timer1"));
    auto* speed = Find<QSpinBox>("cxTimer");
    EXPECT_FALSE(timer->isActive()); // no frames yet
    gifName = WriteWheel({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    f.acLoadGIF->trigger();
    EXPECT_TRUE(timer->isActive());
    // 100 ms is the speed the window starts with, before anyone changes it.
    EXPECT_EQ(timer->interval(), 100);
    speed->setValue(0);
    EXPECT_FALSE(timer->isActive()); // a 0 ms timer would spin
    // A non-zero speed starts the timer again with that many milliseconds.
    speed->setValue(40);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 40);
    f.acUnLoadGIF->trigger();
    EXPECT_FALSE(timer->isActive());
}

// Every picture command shows the decoder's error and keeps the picture it had.
TEST_F(SplashWindow, UndecodablePicturesKeepThePreviousOne)
{
    TMForm& f = Make();
    const QString good = WritePicture(QStringLiteral("green.bmp"), qRgb(0, 255, 0));
    const QString bad = dir.filePath(QStringLiteral("bad.bmp"));
    // The file starts with the hex bytes given and then holds plain text. The decoder rejects it
    // with the message checked at 812.
    testutil::WriteAll(bad, QByteArray::fromHex("424d10000000") + QByteArray(" not a bitmap"));

    // Each case pairs a load command with a getter that reads back the picture it sets: the splash
    // picture, the active screen's background and the power-fail background.
    struct Case
    {
        QAction* action;
        std::function<QImage()> picture;
    };
    const Case cases[] = {
        {f.acLoadLCDbkg, [&] { return f.Splash().Picture(); }},
        {f.acLoadBkg, [&] { return f.ActiveScreen()->Background; }},
        {f.acLoadPWR, [&] { return f.PowerFail().Background; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action->objectName().toStdString());
        // `errors` is cleared on every pass, so the bad load's message is the only one in the
        // list.
        errors.clear();
        pictureName = good;
        c.action->trigger();
        ASSERT_FALSE(c.picture().isNull());
        EXPECT_EQ(c.picture().pixel(3, 3) & 0xFFFFFF, 0x00FF00u);
        pictureName = bad;
        c.action->trigger();
        EXPECT_EQ(errors, QStringList{QStringLiteral("Bitmap image is not valid")});
        EXPECT_EQ(c.picture().pixel(3, 3) & 0xFFFFFF, 0x00FF00u);
        // A cancelled dialog changes nothing either.
        pictureName.clear();
        c.action->trigger();
        EXPECT_EQ(c.picture().pixel(3, 3) & 0xFFFFFF, 0x00FF00u);
    }
    // Only the good file's path is kept as the splash image file; the rejected and cancelled loads
    // did not replace it.
    EXPECT_EQ(f.Splash().ImageFile(), good);

    f.List().SetModified(false);
    // Unloading the background clears it and marks the list modified.
    f.acUnLoadBkg->trigger();
    EXPECT_TRUE(f.ActiveScreen()->Background.isNull());
    EXPECT_TRUE(f.List().Modified);
}

// In panel colours the splash screen shows what its files hold, with every dithering mode: the
// splash picture as logo.bin has it, and the animation preview as its frame's file (the splash
// picture under it dithered with the frame).
TEST_F(SplashWindow, PanelColoursShowWhatTheSplashFilesHold)
{
    TMForm& f = Make();
    // A gradient picture makes the three dithering modes give different pixels, which 864 to 866
    // rely on.
    f.SetSplashPicture(testutil::GradientImage(240, 320), QString());
    gifName = WriteWheel({qRgb(30, 200, 90), qRgb(250, 100, 3)});
    f.acLoadGIF->trigger();
    auto* anime = Find<QLabel>("Anime");
    // A drag travel of (37, 21) moves the animation to (37, 21), away from the top-left corner.
    // This tests the frame dithered over the splash picture at an offset.
    Mouse(anime, QEvent::MouseButtonPress, {5, 5});
    Mouse(anime, QEvent::MouseMove, {42, 26});
    Mouse(anime, QEvent::MouseButtonRelease, {42, 26});
    ASSERT_EQ(anime->geometry(), QRect(37, 21, 32, 32));
    // The project is saved so that Generate has an output folder beside it.
    const QString project = SaveAs(f, QStringLiteral("demo.lcd"));
    f.SetPanelColours(true);
    auto shown = [](const QLabel* label) {
        return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Reads a generated .bin and turns its bytes into 16-bit pixels, then into a w x h image in
    // RGB32. It can then be compared with a label's pixmap.
    auto file = [&](const QString& name, int w, int h) {
        const T16bitArray pixels = Pixels16FromBytes(testutil::ReadAll(QDir(Out(project)).filePath(name)));
        return PictureFrom16bitArray(pixels, w, h).convertToFormat(QImage::Format_RGB32);
    };
    std::vector<QImage> splashViews;
    for (const TDither mode : {TDither::None, TDither::Ordered, TDither::Diffusion}) {
        SCOPED_TRACE(DitherName(mode).toStdString());
        // The dither mode changes before each Generate, so each pass writes and shows files for
        // its own mode.
        ChangeDither(f.Project(), mode);
        f.acGenerate->trigger();
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        const QImage splash = shown(Find<QLabel>("ImgSplash"));
        EXPECT_EQ(splash, file(QStringLiteral("logo.bin"), 240, 320));
        const int frame = f.Project().Animation().ShownFrame();
        ASSERT_GE(frame, 0);
        // A frame's file is named "a" plus the frame index in two digits: frame 1 is a01.bin.
        EXPECT_EQ(shown(anime), file(QString::asprintf("a%.2d.bin", frame), 32, 32));
        splashViews.push_back(splash);
    }
    // Each mode shows its own pixels.
    EXPECT_NE(splashViews[0], splashViews[1]);
    EXPECT_NE(splashViews[0], splashViews[2]);
    EXPECT_NE(splashViews[1], splashViews[2]);

    f.SetPanelColours(false); // the plain view shows the picture itself
    EXPECT_EQ(shown(Find<QLabel>("ImgSplash")),
              testutil::GradientImage(240, 320).convertToFormat(QImage::Format_RGB32));
}

TEST_F(SplashWindow, GenerateOfAnUntitledProjectOnlyWarns)
{
    // Each language has its own exact warning text.
    const std::pair<int, QString> languages[] = {
        {LangEnglish, QStringLiteral("Warning: Save you project before generate")},
        {LangRussian, QStringLiteral("Внимание: Необходимо сохранить проект")},
    };
    for (const auto& [language, warning] : languages) {
        // Each language gets a fresh window.
        TMForm& f = Make();
        SetActiveLanguage(language);
        warnings.clear();
        // Zooming in first shows that a refused Generate keeps the zoom. A successful Generate
        // resets it to 1 (see 917).
        f.acZoomIn->trigger();
        f.acGenerate->trigger();
        EXPECT_EQ(warnings, QStringList{warning});
        EXPECT_TRUE(infos.isEmpty());
        EXPECT_EQ(f.List().Zoom, 2); // nothing in the designer changed
        // No output folder is made in `dir`.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }
}

TEST_F(SplashWindow, GenerateEndsOnTheLastPageAtFullSize)
{
    TMForm& f = Make();
    f.AddScreenPage();
    // Page 1 is made landscape; going back to page 0 shows the radio group following the page.
    Find<TRadioGroup>("rgSize")->SetItemIndex(1); // the last page is landscape
    ASSERT_TRUE(f.List().ShowGrid);               // shown by default
    Find<QTabWidget>("PGscreen")->setCurrentIndex(0);
    ASSERT_EQ(Find<TRadioGroup>("rgSize")->ItemIndex(), 0);
    ASSERT_TRUE(Drop(View(0), ekShape, {20, 20}));
    ASSERT_NE(f.ActiveScreen()->SelectedElement, nullptr);
    TLCD* first = f.ActiveScreen();
    // Zoom and a selection on page 0 are set before Generate to check that it resets both.
    f.acZoomIn->trigger();
    const QString project = SaveAs(f, QStringLiteral("demo.lcd"));
    // `openFolderAnswer` is the fixture's answer to the question "Open folder ?".
    openFolderAnswer = true;

    f.acGenerate->trigger();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(infos, QStringList{QStringLiteral("Files for SD-card prepared. Open folder ?\n\n") +
                                 QDir::toNativeSeparators(Out(project))});
    EXPECT_EQ(openedFolders, QStringList{Out(project)});
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(f.DownloadFolder(), QDir::toNativeSeparators(Out(project)));
    // After Generate the last page is active at zoom 1, and the radio group shows landscape for
    // it. The page is 320 wide, which is landscape's width.
    EXPECT_EQ(f.ActivePageIndex(), 1);
    EXPECT_EQ(Find<TRadioGroup>("rgSize")->ItemIndex(), 1);
    EXPECT_TRUE(Find<TRadioGroup>("rgSize")->Button(1)->isChecked());
    EXPECT_EQ(f.List().Zoom, 1);
    EXPECT_EQ(f.Page(1)->SCR->DisplayWidth, 320);
    EXPECT_TRUE(f.List().ShowGrid);
    EXPECT_EQ(first->SelectedElement, nullptr);
    EXPECT_FALSE(f.List().Modified);
    EXPECT_TRUE(f.acGenerate->isEnabled());
    EXPECT_TRUE(QFileInfo(Out(project) + QStringLiteral("/01/")).isDir());
    // logo.bin holds two bytes per pixel: 240 × 320 × 2 = 153600 bytes.
    EXPECT_EQ(QFileInfo(Out(project) + QStringLiteral("/logo.bin")).size(), 240 * 320 * 2);
    const TPanelSet set = ReadPanelSet(TFolderSource(Out(project)));
    EXPECT_TRUE(set.Whole()) << CheckReport(set).join('\n').toStdString();

    // "No" still makes the folder the download folder; the folder is not opened.
    openFolderAnswer = false;
    f.ActiveScreen()->SelectElement(nullptr);
    f.acGenerate->trigger();
    // On "No" the question is still asked (infos grows to 2), but no folder is opened.
    EXPECT_EQ(openedFolders.size(), 1);
    EXPECT_EQ(infos.size(), 2);

    // A desktop that cannot show folders: the user is told, with the folder.
    openFolderAnswer = true;
    // The fixture's desktop now fails to open folders. The attempt still counts in
    // `openedFolders`, and the user gets a warning that names the folder.
    desktopOpensFolders = false;
    f.acGenerate->trigger();
    EXPECT_EQ(openedFolders.size(), 2);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QDir::toNativeSeparators(Out(project)))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("The folder"))) << warnings[0].toStdString();
}

TEST_F(SplashWindow, GenerateCannotStartTwiceAndReportsFailures)
{
    TMForm& f = Make();
    const QString project = SaveAs(f, QStringLiteral("demo.lcd"));
    // A Generate started while one runs (the window handles events between screens) does nothing.
    bool sawRunning = false, sawDisabled = false;
    // A zero-time single shot runs inside the first Generate while it handles events between
    // screens. It sees Generating() true and the action disabled, and calls GenerateCommand again.
    // That second call does nothing, so `infos` has one entry.
    QTimer::singleShot(0, &f, [&] {
        sawRunning = f.Generating();
        f.UpdateActions();
        sawDisabled = !f.acGenerate->isEnabled();
        f.GenerateCommand();
    });
    f.acGenerate->trigger();
    EXPECT_TRUE(sawRunning);
    EXPECT_TRUE(sawDisabled);
    EXPECT_EQ(infos.size(), 1);

    // A file that cannot be created: the error only, no question, the download folder as it was.
    const QString before = f.DownloadFolder();
    // A plain file takes the output folder's place, so creating files in it fails.
    QDir(Out(project)).removeRecursively();
    testutil::WriteAll(Out(project), "a file where the folder should be");
    // Zooming in before the failing Generate shows it still restores zoom 1 and the grid.
    f.acZoomIn->trigger();
    f.acGenerate->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Cannot create file")))
        << errors.first().toStdString();
    // No "Open folder" question is added after a failure.
    EXPECT_EQ(infos.size(), 1);
    EXPECT_EQ(f.DownloadFolder(), before);
    EXPECT_EQ(f.List().Zoom, 1);
    EXPECT_TRUE(f.List().ShowGrid);
    EXPECT_FALSE(f.Generating());
}

TEST_F(SplashWindow, ClearedAnimationWritesNoAnimationFiles)
{
    TMForm& f = Make();
    const QString project = SaveAs(f, QStringLiteral("anim.lcd"));
    gifName = WriteWheel({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    f.acLoadGIF->trigger();
    Frames()->setCurrentRow(1);
    // DeleteFrameItem removes the selected middle frame, leaving two.
    f.DeleteFrameItem();
    f.acGenerate->trigger();
    const QDir out(Out(project));
    EXPECT_TRUE(out.exists(QStringLiteral("anime.bin")));
    // The first byte of anime.bin is the frame count, 2 here.
    EXPECT_EQ(testutil::ReadAll(out.filePath(QStringLiteral("anime.bin"))).at(0), 2);
    // Only a00.bin and a01.bin are written for the two frames left.
    EXPECT_TRUE(out.exists(QStringLiteral("a01.bin")));
    EXPECT_FALSE(out.exists(QStringLiteral("a02.bin")));

    f.acUnLoadGIF->trigger();
    // The second Generate writes into the same folder and leaves no anime.bin or a00.bin, so files
    // from the earlier run are removed.
    f.acGenerate->trigger();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(out.exists(QStringLiteral("anime.bin")));
    EXPECT_FALSE(out.exists(QStringLiteral("a00.bin")));
}

TEST_F(SplashWindow, PowerScreenPictureSurvivesZoomAndIsGenerated)
{
    TMForm& f = Make();
    const QString project = SaveAs(f, QStringLiteral("pwr.lcd"));
    pictureName = WritePicture(QStringLiteral("red.bmp"), qRgb(255, 0, 0));
    f.acLoadPWR->trigger();
    EXPECT_TRUE(f.PowerFail().Modified);
    // Zooming rebuilds the view; the power-fail background must survive that.
    f.acZoomIn->trigger();
    ASSERT_FALSE(f.PowerFail().Background.isNull());
    EXPECT_EQ(f.PowerFail().Background.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
    // At zoom 2, view pixel (12, 13) is panel pixel (6, 6), inside a picture cell rather than on a
    // grid line.
    EXPECT_EQ(f.PowerFailView()->Image().pixel(12, 13) & 0xFFFFFF, 0xFF0000u); // off the grid lines

    f.acGenerate->trigger();
    const QByteArray pwr = testutil::ReadAll(Out(project) + QStringLiteral("/pwrfail.bin"));
    // One 16-bit value for each of the 240 × 320 pixels.
    ASSERT_EQ(pwr.size(), 240 * 320 * 2);
    EXPECT_EQ(quint8(pwr.at(0)), 0x00);
    EXPECT_EQ(quint8(pwr.at(1)), 0xF8);
    // The two-byte pair appears 76800 times, once per pixel, so the whole screen is one colour.
    EXPECT_EQ(pwr.count(QByteArray("\x00\xF8", 2)), 240 * 320);
    const TPanelSet set = ReadPanelSet(TFolderSource(Out(project)));
    EXPECT_TRUE(set.Whole()) << CheckReport(set).join('\n').toStdString();
}

TEST_F(SplashWindow, DownloadWindowOpensOnTheDownloadFolder)
{
    TMForm& f = Make();
    // Created at start-up: the panel is already found when the window opens.
    ASSERT_NE(f.DownloadForm(), nullptr);
    // The download window is made at start-up and already shows the product string of the
    // fixture's panel.
    EXPECT_EQ(f.DownloadForm()->findChild<QLineEdit*>(QStringLiteral("eDev"))->text(),
              panel->Info().ProductString);

    const QString project = SaveAs(f, QStringLiteral("dl.lcd"));
    f.acGenerate->trigger();
    QString offered;
    const QString chosen = QDir::toNativeSeparators(sd.path());
    // The hook runs when the download window is shown. It records which folder was offered, then
    // acts as if the user browsed to `chosen`.
    downloadShown = [&](TDownloadForm& w) {
        offered = w.DownloadFolder();
        w.SetBrowseFolder(chosen); // what the browse button does when the user picks a folder
    };
    f.acDownload->trigger();
    EXPECT_EQ(offered, QDir::toNativeSeparators(Out(project)));
    // A folder chosen in the download window becomes the form's download folder and is offered the
    // next time (1042).
    EXPECT_EQ(f.DownloadFolder(), chosen);
    f.acDownload->trigger();
    EXPECT_EQ(offered, chosen);

    // Shutdown writes the settings file, which stores the download folder under Settings/Download.
    f.Shutdown();
    const TSettingsFile ini(dir.filePath(QStringLiteral("designer.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Download"), QString()), chosen);
}

} // namespace

TEST_F(SplashWindow, DesignerAndCommandLineWriteTheSameClockRecord)
{
    // White, blue at the top (under the fields' first places), green under where the project puts
    // the hours field and red under its minutes field.
    QImage picture(240, 320, QImage::Format_RGB888);
    picture.fill(Qt::white);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            if (y < 100)
                picture.setPixel(x, y, qRgb(0, 0, 255));
            else if (y >= 260 && y < 270)
                picture.setPixel(x, y, x < 100 ? qRgb(0, 255, 0) : qRgb(255, 0, 0));
    const QString image = dir.filePath(QStringLiteral("splash.bmp"));
    ASSERT_TRUE(picture.save(image, "BMP"));

    // The project is built and saved without the window. With 25 x 35 digits and fields at top
    // 230, a field's bottom is row 265, inside the coloured band. Hours at x 60 lie over green,
    // and minutes at x 125 lie over red.
    TLCDList list;
    TLCD powerFail;
    list.AddScreen(240, 320);
    SplashSettings s;
    s.ClockShown = true;
    s.ClockTransparent = true;
    s.HoursLeft = 60;
    s.HoursTop = 230;
    s.MinutesLeft = 125;
    s.MinutesTop = 230;
    s.DigitWidth = 25;
    s.DigitHeight = 35;
    s.ClockDigitColor = 0xFFFFFF;
    s.ClockBackColor = 0x123456;
    const QString project = dir.filePath(QStringLiteral("clock.lcd"));
    SaveProject(project, list, powerFail, s);

    TMForm& f = Make();
    // The picture is set before the project opens. The command line gets the same file through
    // --splash, so both sides work from the same pixels.
    f.SetSplashPicture(LoadPictureFile(image), image);
    ASSERT_TRUE(f.OpenProjectFile(project));
    f.GenerateCommand();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QByteArray designer = testutil::ReadAll(QDir(Out(project)).filePath(QStringLiteral("tm.bin")));

    const QString cliOut = dir.filePath(QStringLiteral("cli"));
    QProcess p;
    // The command-line tool from the build's bin folder generates the same project into its own
    // folder.
    p.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli"),
            {QStringLiteral("generate"), project, QStringLiteral("--splash"), image,
             QStringLiteral("--output"), cliOut});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray cli = testutil::ReadAll(QDir(cliOut).filePath(QStringLiteral("tm.bin")));

    // The clock record is 17 bytes, and both sides must write it byte for byte the same.
    ASSERT_EQ(designer.size(), 17);
    EXPECT_EQ(cli, designer);
    // The colour just below the hours field's bottom-left corner: green.
    EXPECT_EQ(designer.mid(13, 2), QByteArray::fromHex("e007"));
}

TEST_F(SplashWindow, ClockFieldsShowWhatThePanelDrawsFromTheDigitFiles)
{
    // Digit files of the build's kind, but a "2" of stripes no built-in glyph has: the fields must
    // come from the files.
    const QString res = dir.filePath(QStringLiteral("res"));
    ASSERT_TRUE(QDir().mkpath(res));
    // The build's digit files are written to `res`, and then n2.bin is replaced. Its pixel is
    // black where (x/3 + y/5) is odd: x 0–2 and y 0–4 are white, and x 3–5 on the same rows are
    // black.
    WriteDigitFiles(res);
    QImage two(DigitFileWidth, DigitFileHeight, QImage::Format_RGB888);
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x)
            two.setPixel(x, y, (x / 3 + y / 5) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    SavePicture16(two, QDir(res).filePath(QStringLiteral("n2.bin")));

    struct Case
    {
        const char* name;
        bool transparent;
        QSize digit;
        QPoint hours, minutes;
    };
    // The third case puts the fields on the picture's edges. Hours end at 222 + 2 × 9 = 240 and
    // minutes at 307 + 13 = 320. The second case's minutes also end at 273 + 47 = 320.
    const Case cases[] = {
        {"opaque, file-sized digits", false, {25, 35}, {10, 40}, {80, 40}},
        {"transparent, larger digits", true, {31, 47}, {0, 200}, {100, 273}},
        {"opaque, small digits at the edge", false, {9, 13}, {222, 0}, {3, 307}},
    };
    TMForm& f = Make();
    // This makes the window's clock fields draw from the files in `res` rather than from built-in
    // glyphs.
    Find<TSplashPanel>("SplashPanel")->UseDigitFiles(res);
    const QString image = dir.filePath(QStringLiteral("splash.bmp"));
    ASSERT_TRUE(testutil::GradientImage(240, 320).save(image, "BMP"));
    f.SetSplashPicture(LoadPictureFile(image), image);
    // Each case saves over clock.lcd and reopens it in the same window, so the fields show that
    // case's settings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLCDList list;
        TLCD powerFail;
        list.AddScreen(240, 320);
        SplashSettings s;
        s.ClockShown = true;
        s.ClockTransparent = c.transparent;
        s.HoursLeft = c.hours.x();
        s.HoursTop = c.hours.y();
        s.MinutesLeft = c.minutes.x();
        s.MinutesTop = c.minutes.y();
        s.DigitWidth = c.digit.width();
        s.DigitHeight = c.digit.height();
        s.ClockDigitColor = 0x1F80F3; // not a RGB565 colour: both sides go through the panel's colours
        s.ClockBackColor = 0x5A3C09;
        const QString project = dir.filePath(QStringLiteral("clock.lcd"));
        SaveProject(project, list, powerFail, s);
        ASSERT_TRUE(f.OpenProjectFile(project));

        // Each case gets its own output folder, card-0, card-1 and so on, taken from its index in
        // `cases`.
        const QString out = dir.filePath(QStringLiteral("card-%1").arg(&c - cases));
        // Generate runs on the project's job directly, with `res` as the digit files.
        Generate(f.Project().GenerateJob(res, out));
        const TPanelSet set = ReadPanelSet(TFolderSource(out));
        ASSERT_TRUE(set.Whole()) << CheckReport(set).join('\n').toStdString();
        // The splash as the panel would draw it from the generated set, with a default panel
        // state.
        const QImage panel = RenderPanelSplash(set, TPanelState{});

        // For each field, the label must sit at the project's field rectangle and be visible. Its
        // pixmap, in panel colours, must equal the panel render cut out at that rectangle.
        for (const auto& [name, field] : {std::pair{"ITM1", ClockField::Hours}, std::pair{"ITM2", ClockField::Minutes}}) {
            const QLabel* label = Field(name);
            const QRect at = f.Splash().FieldRect(field);
            ASSERT_EQ(label->geometry(), at) << name;
            ASSERT_TRUE(label->isVisibleTo(&f)) << name;
            const QImage shown = PanelColours(label->pixmap().toImage());
            EXPECT_EQ(shown, panel.copy(at).convertToFormat(shown.format())) << name;
        }
    }
}
