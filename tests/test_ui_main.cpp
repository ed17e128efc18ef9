// The main window: start-up and settings, pages, placement, project life cycle, exit.

#include "dialogs/usettings.h"
#include "gifwriter.h"
#include "model/telement.h"
#include "base/codepage.h"
#include "document/recovery.h"
#include "project/jsonproject.h"
#include "project/lcdfile.h"
#include "testpictures.h"
#include "testutil.h"
#include "uitest_drop.h"
#include "ui/appicon.h"
#include "widgets/colorbox.h"
#include "widgets/messages.h"
#include "ui/paletteitem.h"
#include "widgets/radiogroup.h"
#include "ui/scrtab.h"
#include "ui/settingsfile.h"
#include "platform/folders.h"
#include "ui/umain.h"
#include "ui/windowplace.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <QToolButton>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A window on a temporary INI file whose questions are answered by the test and recorded.
class MainWindow : public testing::Test
{
  protected:
    // Each test gets its own temporary folder, so the INI file and the recovery folder start
    // empty. The language is set to English here and again in TearDown so that a test that
    // switches to Russian does not leave it active for the next test, whose expected texts are
    // English.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("designer.ini"));
        recoveryFolder = dir.filePath(QStringLiteral("recovery"));
        SetActiveLanguage(LangEnglish);
    }
    void TearDown() override { SetActiveLanguage(LangEnglish); }

    // Builds the window with every dialog replaced by a hook. Each hook records its text into
    // questions, notices, errors or presets and returns the answer held in a field. Fields such as
    // saveName, answerYes or saveAnswer must therefore be set before the action that asks.
    // Assigning to form destroys any previous window, but only after the new one has been built.
    TMForm& Make()
    {
        TFormOptions o;
        // An empty list gives no folders to scan, so only the built-in English entry exists.
        o.LanguageFolders = QStringList(); // English only, unless a test gives the folder
        o.IniPath = ini;
        o.RecoveryFolder = recoveryFolder;
        // Only the recorded text and the answer in answerYes matter; both yes/no and save
        // questions land in the same list, in the order they are asked.
        o.Hooks.AskYesNo = [this](const QString& text) {
            questions << text;
            return answerYes;
        };
        o.Hooks.AskSave = [this](const QString& text) {
            questions << text;
            return saveAnswer;
        };
        o.Hooks.Notice = [this](const QString& text) { notices << text; };
        o.Hooks.ShowError = [this](const QString& text) { errors << text; };
        o.Hooks.AskRestore = [this](const QString& text) {
            questions << text;
            return restoreAnswer;
        };
        o.Hooks.OpenProjectName = [this] { return openName; };
        o.Hooks.SaveProjectName = [this] { return saveName; };
        // The preset offered to the picture dialog is recorded so tests can check which file name
        // the designer suggested.
        o.Hooks.PictureName = [this](const QString& preset) {
            presets << preset;
            return pictureName;
        };
        // settingsDialog stays empty unless a test sets it, so showing the settings dialog
        // otherwise does nothing.
        o.Hooks.ShowSettings = [this](TSetForm& f) {
            if (settingsDialog)
                settingsDialog(f);
        };
        form = std::make_unique<TMForm>(std::move(o));
        return *form;
    }

    // "Section/Key", read and written as the designer does.
    // Where the window opens with the default place and size.
    static QRect DefaultWindow()
    {
        // Passes the designer's default rectangle, 948 x 692 at 390,128, through FitWindow with
        // the primary screen's free area. Tests compare against this result instead of the raw
        // numbers because the offscreen platform's screen can be smaller than the default window.
        return FitWindow(QRect(390, 128, 948, 692), QGuiApplication::primaryScreen()->availableGeometry(),
                         GuessedFrame());
    }
        void WriteIni(const QString& key, const QString& value)
    {
        // Splits at the first slash, so "Settings/Grid" writes key Grid in section Settings.
        TSettingsFile(ini).WriteString(key.section(u'/', 0, 0), key.section(u'/', 1), value);
    }
    QVariant IniValue(const QString& key) const
    {
        // Reads the file from disk on every call, so it sees what the window wrote at close. A
        // missing key gives an invalid QVariant, which lets tests tell a key that was never
        // written from one written empty.
        const auto value =
            TSettingsFile::Lookup(testutil::ReadAll(ini), key.section(u'/', 0, 0), key.section(u'/', 1));
        return value ? QVariant(*value) : QVariant();
    }

    TScreenView* View(int page) const { return form->Page(page)->View; }
    QString Free() const { return form->findChild<QLabel*>(QStringLiteral("lbFreeElement"))->text(); }
    QTabWidget* Pages() const { return form->findChild<QTabWidget*>(QStringLiteral("PGscreen")); }
    TRadioGroup* Layout() const { return form->findChild<TRadioGroup*>(QStringLiteral("rgSize")); }
    // The project counts as modified when either the screen list or the power-fail screen is.
    bool Modified() const { return form->List().Modified || form->PowerFail().Modified; }
    QStringList Captions() const
    {
        QStringList c;
        for (int i = 0; i < Pages()->count(); ++i)
            c << Pages()->tabText(i);
        return c;
    }

    // A drag of a palette kind entering a view and moving over it, as the platform delivers it (moves
    // and drops go to the widget that accepted the enter); true when the view would take the drop.
    static bool DragOver(QWidget* view, int kind, QPoint at, const QMimeData* data = nullptr)
    {
        // The palette's data is owned here. A caller's own data replaces it, so drags of content
        // that carries no kind can be tried.
        std::unique_ptr<QMimeData> mime(TPaletteItem::MimeFor(quint8(kind)));
        if (data == nullptr)
            data = mime.get();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &enter);
        // A view that refuses the enter never gets the move, which matches what the platform
        // delivers.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        QDragLeaveEvent leave;
        // The move's acceptance is read before the leave is sent, and the leave ends the drag so
        // the view does not stay in a dragging state between calls.
        const bool accepted = move.isAccepted();
        QCoreApplication::sendEvent(view, &leave);
        return accepted;
    }
    // Returns whether the view took the drop, as DropPaletteItem reports it.
    static bool Drop(QWidget* view, int kind, QPoint at) { return DropPaletteItem(view, kind, at); }

    // Runs an action as the user can: only while the enabling rules, evaluated at idle, allow it.
    static void Run(TMForm& f, QAction* action)
    {
        // Brings the enabled states up to date first, as the window's idle handling would before a
        // user could reach the action.
        f.UpdateActions();
        action->trigger();
    }

    QTemporaryDir dir;
    QString ini;
    QString recoveryFolder;
    // Offered recovery copies are restored unless a test sets this false.
    bool restoreAnswer = true;
    std::unique_ptr<TMForm> form;
    QStringList questions, notices, errors, presets;
    // Yes/no questions are answered "no" by default.
    bool answerYes = false;
    // Unsaved work is thrown away without saving unless a test chooses otherwise.
    TSaveAnswer saveAnswer = TSaveAnswer::Discard;
    // An empty name stands for a cancelled file dialog.
    QString openName, saveName, pictureName;
    std::function<void(TSetForm&)> settingsDialog;
};

TEST_F(MainWindow, FirstRunWithoutSettingsFile)
{
    TMForm& f = Make();
    // "[*]" is the placeholder Qt replaces with the modified mark when the window is marked
    // modified.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Untitled[*] \u2014 Screen designer for Tarvolt RU"));
    // The default place and size, brought onto the screen (which the offscreen platform makes small).
    const QRect fitted = DefaultWindow();
    EXPECT_EQ(f.pos(), fitted.topLeft());
    EXPECT_EQ(f.size(), fitted.size());
    EXPECT_EQ(f.SetForm()->eGrid->value(), 5);
    EXPECT_TRUE(f.SetForm()->chShGrid->isChecked());
    EXPECT_TRUE(f.acGrid->isChecked());
    EXPECT_EQ(f.SetForm()->cxColor->Color(), 0xC0C0C0u);
    EXPECT_EQ(f.SetForm()->cxColor->currentText(), QStringLiteral("Silver"));
    ASSERT_EQ(f.PageCount(), 1);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Screen 0")});
    EXPECT_FALSE(f.ActiveScreen()->Landscape);
    EXPECT_EQ(f.ActiveScreen()->GridStep, 5);
    EXPECT_TRUE(f.ActiveScreen()->ShowGrid);
    // The free count shows the element budget, 20, less the budgeted elements on the active
    // screen, of which there are none yet.
    EXPECT_EQ(Free(), QStringLiteral("20"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("-"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("--"));
    EXPECT_NE(f.findChild<QListWidget*>(QStringLiteral("LV")), nullptr);
    EXPECT_FALSE(Modified());
    // The decimal separator is "." whatever the system locale.
    EXPECT_EQ(QLocale().toString(1.5), QStringLiteral("1.5"));
    // The C library's own formatting must use the point as well, so it is checked separately from
    // QLocale.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");

    // Closing an unmodified window asks nothing and writes the settings.
    f.close();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(IniValue("Settings/MaxElement").toString(), QStringLiteral("20"));
    EXPECT_EQ(IniValue("Settings/Grid").toString(), QStringLiteral("5"));
    EXPECT_EQ(IniValue("Settings/ShowGrid").toString(), QStringLiteral("1"));
    // LasFile is written even when no project is open, so the key exists with an empty value.
    EXPECT_TRUE(IniValue("Settings/LasFile").isValid());
    EXPECT_EQ(IniValue("Settings/LasFile").toString(), QString());
    EXPECT_EQ(IniValue("Window/Left").toString(), QString::number(fitted.left()));
    EXPECT_EQ(IniValue("Window/Top").toString(), QString::number(fitted.top()));
    EXPECT_EQ(IniValue("Window/Width").toString(), QString::number(fitted.width()));
    EXPECT_EQ(IniValue("Window/Height").toString(), QString::number(fitted.height()));
    // 145 is the default height written for the frame list.
    EXPECT_EQ(IniValue("Window/LVHeight").toString(), QStringLiteral("145"));
    EXPECT_TRUE(IniValue("Settings/BkgFile").isValid());
    EXPECT_FALSE(IniValue("Settings/Download").toString().isEmpty());
}

TEST_F(MainWindow, ControlsCarryTheirNames)
{
    TMForm& f = Make();
    // Other code and tests locate these controls by object name through findChild, so each name
    // must exist.
    for (const char* name :
         {"PGscreen",  "Label1",     "Label2",   "LV",       "lbFreeElement", "rgSize",    "SplashPanel",
          "ImgSplash", "lbSplash",   "lbPWR",    "itmDRO",   "Shape1",        "itmBar",    "shShift",
          "Label8",    "itmLabel",   "itmImg",   "itmShape", "Label10",       "ppElement", "btGrid",
          "btOrder",   "btCopyProp", "btGetBkg", "btGetFg",  "cxTimer"})
        EXPECT_NE(f.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    // Every palette item carries its kind as its tag.
    const std::pair<const char*, int> tags[] = {
        {"itmDRO", ekDRO},    {"Shape1", ekLED},     {"itmBar", ekBar},
        {"shShift", ekShift}, {"Label8", ekStatus},  {"itmLabel", ekText},
        {"itmImg", ekImage},  {"itmShape", ekShape}, {"Label10", ekClock}};
    // DragKind reads the kind back from the control's tag.
    for (const auto& [name, kind] : tags)
        EXPECT_EQ(TMForm::DragKind(f.findChild<QObject*>(QString::fromLatin1(name))), kind) << name;
}

struct IniCase
{
    const char* key;
    const char* value;
    // The key and value written before the window starts, then the key and value expected after
    // exit.
    const char* writtenKey; // checked after exit, when set
    const char* written;
};

class SettingsRead : public MainWindow, public testing::WithParamInterface<IniCase>
{
};

// Writes one key, shows and closes the window, then reads the value written at exit. Values out of
// range or unreadable come back corrected.
TEST_P(SettingsRead, ValuesAreReadAndWrittenBack)
{
    const IniCase c = GetParam();
    WriteIni(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
    TMForm& f = Make();
    f.show();
    f.close();
    EXPECT_EQ(IniValue(QString::fromLatin1(c.writtenKey)).toString(), QString::fromLatin1(c.written))
        << c.key;
}

// Grid 200 is clamped to 100 and 0 is raised to 1, "0x0A" reads as hexadecimal 10, and text that
// is no number falls back to 5. MaxElement is always written back as 20, a nonzero ShowGrid as 1,
// and a Language that matches no entry as 0. A LasFile naming a missing project is cleared, while
// a BkgFile naming a missing splash picture is kept.
INSTANTIATE_TEST_SUITE_P(Keys, SettingsRead,
                         testing::Values(IniCase{"Settings/Grid", "200", "Settings/Grid", "100"},
                                         IniCase{"Settings/Grid", "0", "Settings/Grid", "1"},
                                         IniCase{"Settings/Grid", "0x0A", "Settings/Grid", "10"},
                                         IniCase{"Settings/Grid", "rubbish", "Settings/Grid", "5"},
                                         IniCase{"Settings/MaxElement", "50", "Settings/MaxElement", "20"},
                                         IniCase{"Settings/ShowGrid", "7", "Settings/ShowGrid", "1"},
                                         IniCase{"Settings/ShowGrid", "0", "Settings/ShowGrid", "0"},
                                         IniCase{"Settings/Language", "7", "Settings/Language", "0"},
                                         IniCase{"Window/LVHeight", "200", "Window/LVHeight", "200"},
                                         IniCase{"Settings/BkgFile", "/no/such/splash.bmp",
                                                 "Settings/BkgFile", "/no/such/splash.bmp"},
                                         IniCase{"Settings/LasFile", "/no/such/project.lcd",
                                                 "Settings/LasFile", ""},
                                         // Within the offscreen screen with the default size.
                                         IniCase{"Window/Top", "12", "Window/Top", "12"}),
                         [](const testing::TestParamInfo<IniCase>& info) {
                             // gtest test names may contain only letters, digits and underscores,
                             // so the slash and any other character become an underscore. The
                             // index prefix keeps cases with the same key apart; the fourth case
                             // is named "3_Settings_Grid".
                             std::string name = std::to_string(info.index) + "_" + info.param.key;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(MainWindow, SettingsAreAppliedAtStartUp)
{
    WriteIni(QStringLiteral("Settings/GridColor"), QStringLiteral("0x0000FF"));
    // Grid 200 is clamped to 100 and applied to the dialog, the active screen and the power-fail
    // screen.
    WriteIni(QStringLiteral("Settings/Grid"), QStringLiteral("200"));
    WriteIni(QStringLiteral("Settings/ShowGrid"), QStringLiteral("0"));
    // MaxElement is not taken from the file: the budget stays 20.
    WriteIni(QStringLiteral("Settings/MaxElement"), QStringLiteral("50"));
    // Language 7 matches no entry, so the language box shows no selection, index -1.
    WriteIni(QStringLiteral("Settings/Language"), QStringLiteral("7"));
    TMForm& f = Make();
    EXPECT_EQ(f.SetForm()->cxColor->Color(), 0x0000FFu); // pure red as 0x00BBGGRR
    EXPECT_EQ(f.SetForm()->cxColor->currentText(), QStringLiteral("Red"));
    EXPECT_EQ(f.List().GridColor, 0x0000FFu);
    EXPECT_EQ(f.SetForm()->eGrid->value(), 100);
    EXPECT_EQ(f.ActiveScreen()->GridStep, 100);
    EXPECT_EQ(f.PowerFail().GridStep, 100);
    EXPECT_FALSE(f.acGrid->isChecked());
    EXPECT_FALSE(f.ActiveScreen()->ShowGrid);
    EXPECT_EQ(Free(), QStringLiteral("20"));
    EXPECT_EQ(f.SetForm()->cbLanguage->currentIndex(), -1);
}

TEST_F(MainWindow, SettingsDialogTakesEffectAtOnce)
{
    TMForm& f = Make();
    f.AddScreenPage();
    TSetForm& s = *f.SetForm();
    // Changing the spin box alone updates every page and the power-fail screen, without closing
    // the dialog.
    s.eGrid->setValue(7);
    for (int i = 0; i < f.PageCount(); ++i)
        EXPECT_EQ(f.Page(i)->SCR->GridStep, 7);
    EXPECT_EQ(f.PowerFail().GridStep, 7);
    // The checkbox and the grid action mirror each other in both directions.
    s.chShGrid->click();
    EXPECT_FALSE(f.acGrid->isChecked());
    EXPECT_FALSE(f.Page(0)->SCR->ShowGrid);
    EXPECT_FALSE(f.PowerFail().ShowGrid);
    // The action turns the grid back on for every page, page 1 included, and checks the box again.
    Run(f, f.acGrid);
    EXPECT_TRUE(s.chShGrid->isChecked());
    EXPECT_TRUE(f.Page(1)->SCR->ShowGrid);

    // The grid colour is written each time the dialog closes.
    settingsDialog = [](TSetForm& d) {
        d.cxColor->SetColor(0x00FF00);
        emit d.cxColor->ColorChanged(0x00FF00);
    };
    Run(f, f.acSettings);
    EXPECT_EQ(f.List().GridColor, 0x00FF00u);
    // 65280 is 0x00FF00 written in decimal.
    EXPECT_EQ(IniValue("Settings/GridColor").toString(), QStringLiteral("65280"));

    // Its one button closes it.
    s.show();
    QPushButton* close = s.buttons->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(s.buttons->buttons().size(), 1);
    close->click();
    EXPECT_FALSE(s.isVisible());
}

// The project's dithering, picked in the settings: a step of its own that undoes, shown in the
// Panel colours view on picture pixels only, and taken back by New.
TEST_F(MainWindow, DitheringPickedInTheSettingsShowsInPanelColoursAndUndoes)
{
    TMForm& f = Make();
    TLCD* screen = f.Page(0)->SCR;
    TElement* image = screen->AddElement(ekImage, 0, 0);
    image->PanelX = 10, image->PanelY = 10, image->PanelW = 120, image->PanelH = 90;
    image->Picture = testutil::GradientImage(120, 90);
    // Reapplies the current zoom so the view reflects the directly assigned fields before the
    // baseline is captured.
    screen->SetZoom(screen->Zoom);
    f.acPanelColors->setChecked(true);
    // The baseline: Panel colours without dithering.
    const QImage truncated = View(0)->ShownImage();

    TSetForm& s = *f.SetForm();
    s.cbDither->setCurrentIndex(s.cbDither->findData(int(TDither::Diffusion)));
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
    // test emits it to mimic the pick.
    emit s.cbDither->activated(s.cbDither->currentIndex());
    EXPECT_EQ(f.Project().Dither(), TDither::Diffusion);
    EXPECT_TRUE(f.Project().Modified());
    const QImage dithered = View(0)->ShownImage();
    ASSERT_EQ(dithered.size(), truncated.size());
    // Only pixels inside the picture element may change; every pixel outside must match the
    // baseline exactly.
    const QRect picture(image->Left, image->Top, image->Width, image->Height);
    int changed = 0;
    for (int y = 0; y < dithered.height(); ++y)
        for (int x = 0; x < dithered.width(); ++x) {
            if (!picture.contains(x, y))
                ASSERT_EQ(dithered.pixel(x, y), truncated.pixel(x, y)) << x << "," << y;
            else
                changed += dithered.pixel(x, y) != truncated.pixel(x, y);
        }
    // More than 1000 of the picture's 120 x 90 = 10800 pixels must differ.
    EXPECT_GT(changed, 1000);

    // Undo restores None both in the project and in the dialog's box, and the shown image returns
    // exactly to the baseline.
    Run(f, f.acUndo);
    EXPECT_EQ(f.Project().Dither(), TDither::None);
    EXPECT_EQ(s.cbDither->currentData().toInt(), int(TDither::None));
    EXPECT_EQ(View(0)->ShownImage(), truncated);
    Run(f, f.acRedo);
    EXPECT_EQ(s.cbDither->currentData().toInt(), int(TDither::Diffusion));
    // Panel colours is turned off again.
    f.acPanelColors->setChecked(false);
}

TEST_F(MainWindow, DeleteAndMovePages)
{
    TMForm& f = Make();
    f.AddScreenPage();
    f.AddScreenPage();
    // Screen 2 gets two budgeted elements, so that its budget shows when it becomes active.
    ASSERT_TRUE(Drop(View(2), ekDRO, {10, 10}));
    ASSERT_TRUE(Drop(View(2), ekLED, {10, 60}));
    TLCD* s0 = f.Page(0)->SCR;
    TLCD* s2 = f.Page(2)->SCR;

    // Page 1 active: the former page 2 takes position 1 and its caption.
    Pages()->setCurrentIndex(1);
    EXPECT_EQ(Free(), QStringLiteral("20"));
    f.UpdateActions();
    EXPECT_TRUE(f.acDelScreen->isEnabled());
    // Deleting page 1 moves the former page 2 into position 1, keeps it active and renumbers the
    // captions.
    Run(f, f.acDelScreen);
    ASSERT_EQ(f.PageCount(), 2);
    EXPECT_EQ(f.ActivePageIndex(), 1);
    EXPECT_EQ(f.ActiveScreen(), s2);
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Screen 0"), QStringLiteral("Screen 1")}));
    EXPECT_EQ(Free(), QStringLiteral("18"));
    EXPECT_EQ(f.List().Count(), 2);

    // Move the active page left: it stays active, list order follows, captions follow positions.
    f.List().SetModified(false);
    f.UpdateActions();
    // At index 1 of two pages a page can move left but not right.
    EXPECT_TRUE(f.acSCRleft->isEnabled());
    EXPECT_FALSE(f.acSCRright->isEnabled());
    Run(f, f.acSCRleft);
    EXPECT_EQ(f.ActivePageIndex(), 0);
    EXPECT_EQ(f.ActiveScreen(), s2);
    EXPECT_EQ(f.List().Items(0), s2);
    EXPECT_EQ(f.List().Items(1), s0);
    EXPECT_EQ(f.Page(1)->SCR, s0);
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Screen 0"), QStringLiteral("Screen 1")}));
    EXPECT_TRUE(f.List().Modified);
    EXPECT_EQ(Free(), QStringLiteral("18"));
    // Moving right puts it back: s2 second in the list and active at index 1.
    Run(f, f.acSCRright);
    EXPECT_EQ(f.List().Items(1), s2);
    EXPECT_EQ(f.ActivePageIndex(), 1);

    // The last page active: the first becomes active after deleting it.
    Run(f, f.acDelScreen);
    ASSERT_EQ(f.PageCount(), 1);
    EXPECT_EQ(f.ActivePageIndex(), 0);
    EXPECT_EQ(f.ActiveScreen(), s0);
    EXPECT_EQ(Free(), QStringLiteral("20"));
    f.UpdateActions();
    // With a single page, none of the page commands is enabled.
    EXPECT_FALSE(f.acDelScreen->isEnabled());
    EXPECT_FALSE(f.acSCRleft->isEnabled());
    EXPECT_FALSE(f.acSCRright->isEnabled());
}

TEST_F(MainWindow, PageSwitchKeepsTheModifiedState)
{
    TMForm& f = Make();
    // Index 1 of the layout control is landscape, index 0 portrait.
    Layout()->SetItemIndex(1); // page 0 becomes landscape
    EXPECT_TRUE(f.Page(0)->SCR->Landscape);
    EXPECT_TRUE(f.List().Modified);
    f.AddScreenPage(); // added in the layout the control shows
    ASSERT_TRUE(f.Page(1)->SCR->Landscape);
    // A landscape page at zoom 1 is 320 wide.
    EXPECT_EQ(f.Page(1)->SCR->DisplayWidth, 320);
    Layout()->SetItemIndex(0); // page 1 becomes portrait
    EXPECT_FALSE(f.Page(1)->SCR->Landscape);

    // All flags are cleared so it can be checked that a plain page switch does not set them.
    f.Page(0)->SCR->SetModified(false);
    f.Page(1)->SCR->SetModified(false);
    f.List().SetModified(false);
    // Switching pages moves the layout control and the list's Landscape flag to the new page's
    // layout, without marking anything modified.
    Pages()->setCurrentIndex(0); // the user switches from the portrait page to the landscape page
    EXPECT_EQ(Layout()->ItemIndex(), 1);
    EXPECT_TRUE(f.List().Landscape);
    EXPECT_TRUE(f.Page(0)->SCR->Landscape);
    EXPECT_FALSE(f.List().Modified);
    EXPECT_FALSE(f.Page(0)->SCR->Modified);
    Pages()->setCurrentIndex(1);
    EXPECT_EQ(Layout()->ItemIndex(), 0);
    EXPECT_FALSE(f.Page(1)->SCR->Landscape);
    EXPECT_FALSE(f.List().Modified);

    // After a change a switch leaves the project modified.
    ASSERT_TRUE(Drop(View(1), ekText, {5, 5}));
    Pages()->setCurrentIndex(0);
    EXPECT_TRUE(f.List().Modified);

    // A landscape screen survives saving and reopening, and zooms to 640 x 480.
    const QString file = dir.filePath(QStringLiteral("layout.lcd"));
    // The project is untitled, so Save asks the hook for a name.
    saveName = file;
    Run(f, f.acSave);
    ASSERT_TRUE(f.OpenProjectFile(file));
    EXPECT_TRUE(f.Page(0)->SCR->Landscape);
    EXPECT_EQ(Layout()->ItemIndex(), 1);
    Run(f, f.acZoomIn);
    // Zoom in doubles 320 x 240 to 640 x 480.
    EXPECT_EQ(View(0)->size(), QSize(640, 480));
    // A project just opened is unmodified.
    EXPECT_FALSE(Modified());
}

TEST_F(MainWindow, DropsGetOrderNumbersAndLowerTheBudget)
{
    TMForm& f = Make();
    TLCD& s = *f.ActiveScreen();
    // A text element takes no order number (-1) and leaves the budget at 20.
    ASSERT_TRUE(Drop(View(0), ekText, {5, 200}));
    EXPECT_EQ(s.Item(0)->OrderNo, -1);
    EXPECT_EQ(Free(), QStringLiteral("20"));
    // Budgeted elements get order numbers 0, 1, 2 in drop order, and the free count falls to 17.
    ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10}));
    ASSERT_TRUE(Drop(View(0), ekLED, {10, 40}));
    ASSERT_TRUE(Drop(View(0), ekBar, {100, 40}));
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Item(1)->OrderNo, 0);
    EXPECT_EQ(s.Item(2)->OrderNo, 1);
    EXPECT_EQ(s.Item(3)->OrderNo, 2);
    EXPECT_EQ(Free(), QStringLiteral("17"));
    // The last drop is selected, with its top-left corner at the drop point.
    EXPECT_EQ(s.SelectedElement, s.Item(3));
    EXPECT_EQ(s.Item(3)->Left, 100);
    EXPECT_EQ(s.Item(3)->Top, 40);
    EXPECT_TRUE(f.List().Modified);

    // A drop onto an element lands at the same screen point.
    ASSERT_TRUE(Drop(View(0), ekDRO, {15, 15}));
    EXPECT_EQ(s.Item(4)->Left, 15);
    EXPECT_EQ(s.Item(4)->Top, 15);

    // An image element shows the placeholder; deleting a budgeted element frees its slot.
    ASSERT_TRUE(Drop(View(0), ekImage, {150, 150}));
    EXPECT_EQ(s.Item(5)->Picture.size(), QSize(50, 50));
    EXPECT_TRUE(s.Item(5)->Text.isEmpty());
    // Before the delete, four budgeted elements leave 16 free; deleting the first DRO gives 17.
    s.SelectElement(s.Item(1));
    f.UpdateActions();
    ASSERT_TRUE(f.acDelElement->isEnabled());
    Run(f, f.acDelElement);
    EXPECT_EQ(Free(), QStringLiteral("17"));
    f.UpdateActions();
    // After the delete nothing is selected, so Delete is disabled.
    EXPECT_FALSE(f.acDelElement->isEnabled());
}

TEST_F(MainWindow, AcceptanceRulesOfWorkScreens)
{
    TMForm& f = Make();
    // MaxElements DROs, 14 pixels apart, use up the whole budget.
    for (int i = 0; i < MaxElements; ++i)
        ASSERT_TRUE(Drop(View(0), ekDRO, {0, i * 14}));
    EXPECT_EQ(Free(), QStringLiteral("0"));
    struct
    {
        int kind;
        bool accepted;
    } const cases[] = {{ekDRO, false},  {ekLED, false},  {ekBar, false},  {ekText, true},   {ekImage, true},
                       {ekShape, true}, {ekClock, true}, {ekShift, true}, {ekStatus, true}, {3, false}};
    for (const auto& c : cases) {
        // Each kind is tried over empty ground and over an element at 5,5, with the same result.
        EXPECT_EQ(DragOver(View(0), c.kind, {200, 300}), c.accepted) << c.kind;
        EXPECT_EQ(DragOver(View(0), c.kind, {5, 5}), c.accepted) << "over an element " << c.kind;
    }
    const int before = f.ActiveScreen()->Count();
    // A refused drop adds nothing.
    EXPECT_FALSE(Drop(View(0), ekLED, {200, 300}));
    EXPECT_EQ(f.ActiveScreen()->Count(), before);

    // One shift-status mark and one status string per screen.
    EXPECT_TRUE(Drop(View(0), ekShift, {200, 300}));
    EXPECT_TRUE(Drop(View(0), ekStatus, {0, 290}));
    EXPECT_FALSE(DragOver(View(0), ekShift, {220, 300}));
    EXPECT_FALSE(DragOver(View(0), ekStatus, {220, 300}));
    // A new page has its own budget and its own single shift and status slots.
    f.AddScreenPage();
    EXPECT_EQ(Free(), QStringLiteral("20"));
    EXPECT_TRUE(DragOver(View(1), ekShift, {10, 10}));
    EXPECT_TRUE(DragOver(View(1), ekStatus, {10, 10}));
    EXPECT_TRUE(DragOver(View(1), ekDRO, {10, 10}));

    // A drag that carries no kind is refused.
    QMimeData other;
    other.setText(QStringLiteral("12"));
    EXPECT_FALSE(DragOver(View(1), ekText, {10, 10}, &other));
}

TEST_F(MainWindow, AFullScreenRefusesDrops)
{
    TMForm& f = Make();
    TLCD& s = *f.ActiveScreen();
    // Text elements do not count against the budget, yet MaxElementsPerScreen caps the element
    // count, so any kind is refused once the screen is full.
    for (int i = 0; i < MaxElementsPerScreen; ++i)
        s.AddElement(ekText, 0, 0);
    EXPECT_FALSE(DragOver(View(0), ekText, {100, 100}));
    EXPECT_FALSE(Drop(View(0), ekShape, {100, 100}));
    EXPECT_EQ(s.Count(), MaxElementsPerScreen);
}

TEST_F(MainWindow, PowerFailScreenTakesOneDro)
{
    TMForm& f = Make();
    QWidget* pf = f.PowerFailView();
    // The power-fail screen takes only a DRO.
    for (int kind : {ekLED, ekBar, ekShift, ekStatus, ekText, ekImage, ekShape, ekClock})
        EXPECT_FALSE(DragOver(pf, kind, {20, 20})) << kind;
    EXPECT_TRUE(DragOver(pf, ekDRO, {20, 20}));
    // The power-fail DRO starts with format "%3.0f", value 0 and order number 0. It is not
    // selected, and it leaves the work screens' budget at 20.
    ASSERT_TRUE(Drop(pf, ekDRO, {20, 30}));
    ASSERT_EQ(f.PowerFail().Count(), 1);
    TElement* dro = f.PowerFail().Item(0);
    EXPECT_EQ(dro->Format, QByteArray("%3.0f"));
    EXPECT_EQ(dro->Value, 0.0f);
    EXPECT_EQ(dro->OrderNo, 0);
    EXPECT_EQ(dro->Left, 20);
    EXPECT_EQ(f.PowerFail().SelectedElement, nullptr);
    EXPECT_EQ(Free(), QStringLiteral("20"));
    EXPECT_TRUE(f.PowerFail().Modified);
    // Only one DRO is taken.
    EXPECT_FALSE(DragOver(pf, ekDRO, {100, 100}));

    // Selecting it enables its deletion; afterwards a new DRO is accepted.
    QTest::mouseClick(pf, Qt::LeftButton, Qt::NoModifier, QPoint(22, 32));
    EXPECT_EQ(f.PowerFail().SelectedElement, dro);
    f.UpdateActions();
    ASSERT_TRUE(f.acDelPWRelement->isEnabled());
    Run(f, f.acDelPWRelement);
    EXPECT_EQ(f.PowerFail().Count(), 0);
    EXPECT_TRUE(DragOver(pf, ekDRO, {100, 100}));
}

TEST_F(MainWindow, ArrangementFollowsTheFirstScreen)
{
    TMForm& f = Make();
    QWidget* splash = f.findChild<QWidget*>(QStringLiteral("SplashPanel"));
    QWidget* pg = Pages();
    // Zoom in makes a portrait screen 480 x 640.
    Run(f, f.acZoomIn);
    EXPECT_EQ(f.ActiveScreen()->DisplayWidth, 480);
    EXPECT_EQ(View(0)->size(), QSize(480, 640));
    // The splash and power-fail screens at the work screens' zoom.
    EXPECT_EQ(splash->size(), QSize(480, 640));
    EXPECT_EQ(f.PowerFailView()->size(), QSize(480, 640));
    // The splash panel sits 10 pixels right of the pages and 27 below their top; the power-fail
    // view sits 10 pixels right of the splash, at the same height.
    EXPECT_EQ(splash->x(), pg->geometry().right() + 1 + 10);
    EXPECT_EQ(splash->y(), pg->y() + 27);
    EXPECT_EQ(f.PowerFailView()->x(), splash->geometry().right() + 1 + 10);
    EXPECT_EQ(f.PowerFailView()->y(), splash->y());
    // The pages widget is 12 pixels wider than the view it holds.
    EXPECT_EQ(pg->width(), 480 + 12);
    f.UpdateActions();
    EXPECT_TRUE(f.acZoomOut->isEnabled());
    // Back at zoom one, zoom out is disabled.
    Run(f, f.acZoomOne);
    f.UpdateActions();
    EXPECT_FALSE(f.acZoomOut->isEnabled());

    // Making the first screen landscape resizes the splash and power-fail views to 320 x 240. The
    // power-fail screen's own flag stays portrait and its background keeps 240 x 320.
    Layout()->SetItemIndex(1);
    EXPECT_EQ(splash->size(), QSize(320, 240));
    EXPECT_EQ(f.PowerFailView()->size(), QSize(320, 240));
    EXPECT_FALSE(f.PowerFail().Landscape);
    EXPECT_EQ(f.PowerFail().Background.size(), QSize(240, 320));
}

TEST_F(MainWindow, PressSelectsAndReportsTheElement)
{
    TMForm& f = Make();
    ASSERT_TRUE(Drop(View(0), ekShape, {40, 50}));
    // Each shape is 65 x 20, so the first covers 40..105 x 50..70 and the second 60..125 x 60..80.
    ASSERT_TRUE(Drop(View(0), ekShape, {60, 60})); // above the first where they overlap
    TLCD& s = *f.ActiveScreen();
    s.SelectElement(nullptr);
    // 65,65 lies in both shapes, and the press picks the later one, Item(1).
    QTest::mouseClick(View(0), Qt::LeftButton, Qt::NoModifier, QPoint(65, 65));
    EXPECT_EQ(s.SelectedElement, s.Item(1));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("X:60 Y:60 W:65 H:20"));
    // 45,55 lies only in the first shape.
    QTest::mouseClick(View(0), Qt::LeftButton, Qt::NoModifier, QPoint(45, 55));
    EXPECT_EQ(s.SelectedElement, s.Item(0));
    // Bringing the first shape to the front changes the order, so Item(1) is now the shape at 40.
    Run(f, f.acToFront);
    EXPECT_EQ(s.Item(1)->Left, 40);
    // A press on empty ground clears the selection.
    QTest::mouseClick(View(0), Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    EXPECT_EQ(s.SelectedElement, nullptr);
}

// The layout control and the status line are about the active screen, whatever happened before.
TEST_F(MainWindow, LayoutAndStatusLineFollowTheActiveScreen)
{
    TMForm& f = Make();
    auto status = [&f] { return f.findChild<QLabel*>(QStringLiteral("Label2"))->text(); };
    ASSERT_TRUE(Drop(View(0), ekShape, {40, 50}));
    f.AddScreenPage();
    Layout()->SetItemIndex(1); // the user makes the new page landscape
    ASSERT_TRUE(f.ActiveScreen()->Landscape);
    ASSERT_TRUE(Drop(View(1), ekShape, {10, 20}));

    // A press on page 1's shape, then a switch to page 0, where the shape is selected: its place shows.
    QTest::mouseClick(View(1), Qt::LeftButton, Qt::NoModifier, QPoint(12, 22));
    EXPECT_EQ(status(), QStringLiteral("X:10 Y:20 W:65 H:20"));
    // Page 0's shape is still selected from its drop, so its place shows after the switch, and the
    // layout control follows page 0 back to portrait.
    Pages()->setCurrentIndex(0);
    EXPECT_EQ(status(), QStringLiteral("X:40 Y:50 W:65 H:20"));
    EXPECT_EQ(Layout()->ItemIndex(), 0);
    // Clearing page 0's selection and switching to page 1 shows page 1's selected shape.
    f.ActiveScreen()->SelectElement(nullptr);
    Pages()->setCurrentIndex(1);
    EXPECT_EQ(status(), QStringLiteral("X:10 Y:20 W:65 H:20"));
    // Deleting the element leaves nothing to report.
    Run(f, f.acDelElement);
    EXPECT_EQ(f.ActiveScreen()->Count(), 0);
    EXPECT_EQ(status(), QStringLiteral("--"));
    Pages()->setCurrentIndex(0);
    EXPECT_EQ(status(), QStringLiteral("--")) << "nothing is selected on page 0";

    // New with the landscape page active: the first page stays, portrait, and Layout says so.
    Pages()->setCurrentIndex(1);
    ASSERT_EQ(Layout()->ItemIndex(), 1);
    // New with the landscape page active leaves one page, portrait, and the layout control shows
    // portrait.
    Run(f, f.acNew);
    ASSERT_EQ(f.PageCount(), 1);
    EXPECT_FALSE(f.ActiveScreen()->Landscape);
    EXPECT_EQ(Layout()->ItemIndex(), 0);
    EXPECT_FALSE(f.List().Landscape);
    // And a page added now is portrait, as the control says.
    EXPECT_FALSE(f.AddScreenPage()->SCR->Landscape);
}

TEST_F(MainWindow, NewProjectKeepsThePowerFailDro)
{
    TMForm& f = Make();
    ASSERT_TRUE(Drop(f.PowerFailView(), ekDRO, {10, 10}));
    f.AddScreenPage();
    f.AddScreenPage();
    ASSERT_TRUE(Drop(View(2), ekDRO, {10, 10}));
    Pages()->setCurrentIndex(0);
    ASSERT_TRUE(Drop(View(0), ekLED, {10, 10}));
    // A background colour is set so that New can be seen to reset it to white, 0xFFFFFF.
    f.ActiveScreen()->BackgroundColor = 0x123456;
    // New keeps one empty, untitled page and gives the full budget back, but keeps the power-fail
    // DRO and the modified flags.
    Run(f, f.acNew);
    ASSERT_EQ(f.PageCount(), 1);
    EXPECT_EQ(f.List().Count(), 1);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Screen 0")});
    EXPECT_EQ(f.ActiveScreen()->Count(), 0);
    EXPECT_EQ(f.ActiveScreen()->BackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(f.CurrentFile(), QString());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("-"));
    EXPECT_EQ(Free(), QStringLiteral("20"));
    EXPECT_EQ(f.PowerFail().Count(), 1);
    EXPECT_TRUE(f.List().Modified); // New keeps the modified flags
}

TEST_F(MainWindow, OpenOfADamagedFileChangesNothing)
{
    TMForm& f = Make();
    f.AddScreenPage();
    ASSERT_TRUE(Drop(View(1), ekDRO, {10, 10}));
    const QString bad = dir.filePath(QStringLiteral("bad.lcd"));
    // 600 bytes of 0x01 are not a readable project, so the open reports one error.
    testutil::WriteAll(bad, QByteArray(600, '\x01'));
    openName = bad;
    Run(f, f.acOpen);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(f.PageCount(), 2);
    EXPECT_EQ(f.List().Count(), 2);
    EXPECT_EQ(f.Page(1)->SCR->Count(), 1);
    EXPECT_EQ(f.ActivePageIndex(), 1);
    // Everything stays as before: page 1 active with its DRO, hence 19 free, and the project still
    // untitled and modified.
    EXPECT_EQ(Free(), QStringLiteral("19"));
    EXPECT_EQ(f.CurrentFile(), QString());
    EXPECT_TRUE(f.List().Modified);
}

// Saves a project of two screens (the second landscape) and returns its name.
QString SaveSample(TMForm& f, const QString& file)
{
    // Writes through SaveProject, not the Save action, so no save-dialog hook is consulted. The
    // LED at 300,20 lies inside the 320-wide landscape screen.
    TLCD* s0 = f.ActiveScreen();
    s0->AddElement(ekDRO, 10, 10);
    TSCRTab* page = f.AddScreenPage();
    page->SCR->SetLandscape(true);
    page->SCR->AddElement(ekLED, 300, 20);
    page->SCR->AddElement(ekText, 20, 20);
    SaveProject(file, f.List(), f.PowerFail(), f.GatherSplash());
    return file;
}

TEST_F(MainWindow, SaveAndOpen)
{
    TMForm& f = Make();
    ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10}));
    // Cancelling the dialog leaves the project untitled and modified.
    Run(f, f.acSave);
    EXPECT_EQ(f.CurrentFile(), QString());
    EXPECT_TRUE(f.List().Modified);

    saveName = dir.filePath(QStringLiteral("one.lcd"));
    Run(f, f.acSave);
    EXPECT_EQ(f.CurrentFile(), saveName);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(), saveName);
    EXPECT_FALSE(Modified());
    f.UpdateActions();
    // With nothing modified, Save is disabled.
    EXPECT_FALSE(f.acSave->isEnabled());

    const QString two = SaveSample(f, dir.filePath(QStringLiteral("two.lcd")));
    // New comes first so the open starts from a fresh window.
    Run(f, f.acNew);
    openName = two;
    Run(f, f.acOpen);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(f.PageCount(), 2);
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Screen 0"), QStringLiteral("Screen 1")}));
    EXPECT_EQ(f.ActivePageIndex(), 0);
    EXPECT_EQ(f.CurrentFile(), two);
    // The free count belongs to page 0, the active page after opening.
    EXPECT_EQ(Free(), QString::number(MaxElements - f.Page(0)->SCR->BudgetCount()));
    EXPECT_FALSE(f.Page(0)->SCR->Landscape);
    EXPECT_TRUE(f.Page(1)->SCR->Landscape);
    EXPECT_EQ(f.Page(1)->SCR->Count(), 2);
    // Every element lies on its screen, so the open gives no notice.
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_FALSE(Modified());
    // The layout control shows the active page 0, portrait.
    EXPECT_EQ(Layout()->ItemIndex(), 0);
    // Every loaded page offers the element menu.
    EXPECT_EQ(f.Page(1)->View->ElementMenu(), f.findChild<QMenu*>(QStringLiteral("ppElement")));
}

// Save keeps the form the project came in; a new project takes the form of the name it is saved to.
TEST_F(MainWindow, SaveKeepsTheFormOfTheProjectFile)
{
    TMForm& f = Make();
    ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10}));
    // A new project saved under a .json name is written as JSON.
    saveName = dir.filePath(QStringLiteral("text.json"));
    Run(f, f.acSave);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(LooksLikeProjectJson(testutil::ReadAll(saveName)));

    const QString binary = SaveSample(f, dir.filePath(QStringLiteral("binary.lcd")));
    saveAnswer = TSaveAnswer::Discard;
    // Each file is opened, changed and saved over itself. The JSON file stays JSON and the binary
    // one stays binary. The first open finds SaveSample's unsaved additions and discards them.
    for (const QString& file : {saveName, binary}) {
        SCOPED_TRACE(file.toStdString());
        openName = file;
        Run(f, f.acOpen);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(Drop(View(0), ekLED, {100, 100}));
        ASSERT_TRUE(Modified());
        Run(f, f.acSave);
        EXPECT_FALSE(Modified());
        EXPECT_EQ(LooksLikeProjectJson(testutil::ReadAll(file)), file.endsWith(QLatin1String(".json")));
    }
}

QStringList RecoveryCopies(const QString& folder)
{
    // Returns the names of files ending in ".recovery"; a folder that does not exist gives an
    // empty list.
    return QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

// A designer process killed with unsaved work: its lock is left behind by a process that no longer
// runs, and the next designer takes it and offers the copy. The test runs itself as that designer
// (TARVOLT_KILLED_DESIGNER names the folder they share), which makes its copy and waits to be killed.
TEST_F(MainWindow, ACopyLeftByAKilledDesignerIsRestored)
{
    // The child process takes this branch. It works in the parent's folder, saves, and backdates
    // the saved file by a minute. It then makes one more change, runs the autosave rule until a
    // copy is written, reports on stdout and sleeps until killed.
    const QString shared = qEnvironmentVariable("TARVOLT_KILLED_DESIGNER");
    if (!shared.isEmpty()) {
        ini = QDir(shared).filePath(QStringLiteral("designer.ini"));
        recoveryFolder = QDir(shared).filePath(QStringLiteral("recovery"));
        TMForm& f = Make();
        ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10}));
        saveName = QDir(shared).filePath(QStringLiteral("lathe.lcd"));
        Run(f, f.acSave);
        QFile file(saveName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        ASSERT_TRUE(Drop(View(0), ekLED, {100, 100}));
        // 2^40 ms lies far beyond the window's own clock. The first Look starts the quiet period,
        // and a Look QuietMs later writes the copy.
        constexpr qint64 t = qint64(1) << 40;
        f.Autosave()->Look(t);
        ASSERT_TRUE(f.Autosave()->Look(t + TAutosaveRule::QuietMs));
        std::fputs("copy written\n", stdout);
        // Flushed so the line reaches the parent's pipe before the child sleeps.
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1); // until killed
    }

    // The parent runs this same test binary, limited to this one test, with the variable naming
    // its own temporary folder.
    QProcess designer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVOLT_KILLED_DESIGNER"), dir.path());
    designer.setProcessEnvironment(env);
    designer.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=MainWindow.ACopyLeftByAKilledDesignerIsRestored")});
    ASSERT_TRUE(designer.waitForStarted(30000));
    QByteArray said;
    // Output is read until the line appears, or until 60 seconds pass without any output.
    while (!said.contains("copy written") && designer.waitForReadyRead(60000))
        said += designer.readAllStandardOutput();
    ASSERT_TRUE(said.contains("copy written")) << said.toStdString();
    // The kill leaves the lock and the copy behind.
    designer.kill();
    ASSERT_TRUE(designer.waitForFinished(30000));
    const QString project = dir.filePath(QStringLiteral("lathe.lcd"));
    // Taken before the restore so it can be checked that the project file stays untouched.
    const QByteArray saved = testutil::ReadAll(project);

    // The new window uses the same INI file and recovery folder as the killed child. It asks one
    // question, the restore, which restoreAnswer accepts.
    TMForm& g = Make();
    ASSERT_EQ(questions.size(), 1);
    // The question names the project with the platform's native separators.
    EXPECT_TRUE(questions[0].contains(QDir::toNativeSeparators(project))) << questions[0].toStdString();
    EXPECT_EQ(g.CurrentFile(), project);
    EXPECT_TRUE(Modified());
    // The DRO from the saved project plus the LED that only the copy held.
    EXPECT_EQ(g.Page(0)->SCR->Count(), 2);
    EXPECT_EQ(testutil::ReadAll(project), saved); // untouched until the user saves
    // Save writes the restored work into the project itself.
    Run(g, g.acSave);
    TLCDList list;
    TLCD powerFail;
    LoadProject(project, list, powerFail);
    EXPECT_EQ(list.Items(0)->Count(), 2);
}

// An edit, its recovery copy, a designer that ends without closing (as a crash or a kill ends it),
// and a new start that restores the copy: the project file is not touched until the user saves.
TEST_F(MainWindow, ARestoredCopyHoldsTheWorkAndSaveWritesTheProject)
{
    TMForm& f = Make();
    ASSERT_NE(f.Autosave(), nullptr);
    ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10}));
    saveName = dir.filePath(QStringLiteral("lathe.lcd"));
    Run(f, f.acSave);
    {
        QFile file(saveName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The saved project is backdated by a minute, as in the killed-designer test.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    const QByteArray before = testutil::ReadAll(saveName);
    ASSERT_TRUE(Drop(View(0), ekLED, {100, 100}));
    // Times far beyond the window's own clock, so that its timer's looks cannot interleave.
    constexpr qint64 t = qint64(1) << 40;
    // The first Look only starts the quiet period; the next, QuietMs later, writes the copy.
    EXPECT_FALSE(f.Autosave()->Look(t));
    EXPECT_TRUE(f.Autosave()->Look(t + TAutosaveRule::QuietMs));
    ASSERT_EQ(RecoveryCopies(recoveryFolder).size(), 1);
    // Destroying the window without closing it ends it as a crash would, and the copy stays.
    form.reset();
    EXPECT_EQ(RecoveryCopies(recoveryFolder).size(), 1);

    questions.clear();
    TMForm& g = Make();
    ASSERT_EQ(questions.size(), 1);
    // The question names the project file, and the copy's time comes between these two fixed
    // parts.
    EXPECT_TRUE(questions[0].startsWith(
        QStringLiteral("A recovery copy of the project \"%1\" from ").arg(QDir::toNativeSeparators(saveName))))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral(" holds changes that were not saved. Restore it?")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g.CurrentFile(), saveName);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(g.Page(0)->SCR->Count(), 2);
    EXPECT_EQ(testutil::ReadAll(saveName), before);
    // The restored work is in the new designer's copy, the old one is gone.
    ASSERT_EQ(RecoveryCopies(recoveryFolder).size(), 1);
    // The restored work lives in a copy owned by the new designer; the old copy is gone.
    EXPECT_TRUE(g.Autosave()->Recovery().CopyFile().endsWith(RecoveryCopies(recoveryFolder).value(0)));

    // Saving writes the project and removes the copy.
    Run(g, g.acSave);
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(RecoveryCopies(recoveryFolder).isEmpty());
    TLCDList list;
    TLCD powerFail;
    LoadProject(saveName, list, powerFail);
    EXPECT_EQ(list.Items(0)->Count(), 2);

    // Discard at the next start removes the copy and opens nothing of it.
    ASSERT_TRUE(Drop(View(0), ekLED, {150, 150}));
    EXPECT_FALSE(g.Autosave()->Look(t * 2));
    EXPECT_TRUE(g.Autosave()->Look(t * 2 + TAutosaveRule::QuietMs));
    ASSERT_EQ(RecoveryCopies(recoveryFolder).size(), 1);
    form.reset();
    questions.clear();
    // Refusing the restore deletes the copy and opens the project as saved, unmodified.
    restoreAnswer = false;
    TMForm& h = Make();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(RecoveryCopies(recoveryFolder).isEmpty());
    EXPECT_FALSE(Modified());
    // The saved project holds 2 elements and the discarded copy held 3.
    for (int i = 0; i < h.PageCount(); ++i)
        EXPECT_LE(h.Page(i)->SCR->Count(), 2); // nothing of the discarded copy
}

TEST_F(MainWindow, ClosingWithoutSavingRemovesTheCopy)
{
    TMForm& f = Make();
    ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10}));
    constexpr qint64 t = qint64(1) << 40;
    f.Autosave()->Look(t);
    ASSERT_TRUE(f.Autosave()->Look(t + TAutosaveRule::QuietMs));
    ASSERT_EQ(RecoveryCopies(recoveryFolder).size(), 1);
    // Discard at close ends the session without saving and removes the copy.
    saveAnswer = TSaveAnswer::Discard;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(RecoveryCopies(recoveryFolder).isEmpty());
}

TEST_F(MainWindow, AnAutosaveOfZeroKeepsNoCopy)
{
    // An autosave setting of 0 keeps no copy, not even 100000 ms after the change.
    WriteIni(QStringLiteral("Settings/Autosave"), QStringLiteral("0"));
    TMForm& f = Make();
    ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10}));
    constexpr qint64 t = qint64(1) << 40;
    EXPECT_FALSE(f.Autosave()->Look(t));
    EXPECT_FALSE(f.Autosave()->Look(t + 100000));
    EXPECT_TRUE(RecoveryCopies(recoveryFolder).isEmpty());
}

TEST_F(MainWindow, CommandsThatDropUnsavedWorkAskFirst)
{
    enum class Command { New, Open, Exit };
    // Indexed by the enum's value, so the order must match Command.
    const char* const names[] = {"New", "Open", "Exit"};
    struct Case
    {
        Command command;
        TSaveAnswer answer;
        const char* saveAs; // the save dialog's answer: empty cancels, "missing/..." cannot be written
        bool goesOn;
    };
    // For every command: Cancel stops it, and Discard lets it go on. Save with a cancelled dialog
    // stops it, and so does Save to a path in a missing folder, with one error. Save to a writable
    // path writes kept.lcd and goes on.
    const Case cases[] = {
        {Command::New, TSaveAnswer::Cancel, "", false},
        {Command::New, TSaveAnswer::Discard, "", true},
        {Command::New, TSaveAnswer::Save, "", false},
        {Command::New, TSaveAnswer::Save, "missing/kept.lcd", false},
        {Command::New, TSaveAnswer::Save, "kept.lcd", true},
        {Command::Open, TSaveAnswer::Cancel, "", false},
        {Command::Open, TSaveAnswer::Discard, "", true},
        {Command::Open, TSaveAnswer::Save, "", false},
        {Command::Open, TSaveAnswer::Save, "missing/kept.lcd", false},
        {Command::Open, TSaveAnswer::Save, "kept.lcd", true},
        {Command::Exit, TSaveAnswer::Cancel, "", false},
        {Command::Exit, TSaveAnswer::Discard, "", true},
        {Command::Exit, TSaveAnswer::Save, "", false},
        {Command::Exit, TSaveAnswer::Save, "missing/kept.lcd", false},
        {Command::Exit, TSaveAnswer::Save, "kept.lcd", true},
    };
    // The project to open is saved once, by a window that is destroyed straight away.
    QString other;
    {
        TMForm& g = Make();
        other = SaveSample(g, dir.filePath(QStringLiteral("other.lcd")));
        form.reset();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[int(c.command)]) + " " + std::to_string(int(c.answer)) + " " +
                     c.saveAs);
        // The INI file and kept.lcd are removed each round, so the checks on LasFile and on the
        // saved file see only this round's work.
        QFile::remove(ini);
        QFile::remove(dir.filePath(QStringLiteral("kept.lcd")));
        questions.clear();
        errors.clear();
        TMForm& f = Make();
        f.show();
        ASSERT_TRUE(Drop(View(0), ekDRO, {10, 10}));
        saveAnswer = c.answer;
        // An empty saveAs gives an empty name, which the hook reports as a cancelled dialog.
        saveName = *c.saveAs ? dir.filePath(QString::fromLatin1(c.saveAs)) : QString();
        openName = other;
        switch (c.command) {
        case Command::New:
            Run(f, f.acNew);
            break;
        case Command::Open:
            Run(f, f.acOpen);
            break;
        case Command::Exit:
            Run(f, f.acExit);
            break;
        }
        // Exactly one question each time, in its untitled form without a file name.
        EXPECT_EQ(questions, QStringList{QStringLiteral("Project not saved. Save ?")});
        // kept.lcd exists only when the user chose Save and the command went on.
        const bool saved = c.answer == TSaveAnswer::Save && c.goesOn;
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QStringLiteral("kept.lcd"))), saved);
        EXPECT_EQ(errors.size(), QString::fromLatin1(c.saveAs).startsWith(QLatin1String("missing")) ? 1 : 0);
        if (c.goesOn) {
            switch (c.command) {
            case Command::New:
                EXPECT_EQ(f.ActiveScreen()->Count(), 0);
                break;
            case Command::Open:
                EXPECT_EQ(f.CurrentFile(), other);
                EXPECT_EQ(f.PageCount(), 2);
                break;
            case Command::Exit:
                EXPECT_FALSE(f.isVisible());
                // Exit went through and wrote the settings, LasFile included.
                EXPECT_TRUE(IniValue("Settings/LasFile").isValid());
                break;
            }
        } else {
            // Everything as it was: the window open, the drop on its screen, still untitled and unsaved.
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.PageCount(), 1);
            EXPECT_EQ(f.ActiveScreen()->Count(), 1);
            EXPECT_TRUE(f.CurrentFile().isEmpty());
            EXPECT_TRUE(Modified());
            EXPECT_FALSE(IniValue("Settings/LasFile").isValid()) << "the settings are written only at exit";
        }
        if (saved) {
            TLCDList list;
            TLCD powerFail;
            // The saved file holds the one screen with the one dropped DRO.
            LoadProject(dir.filePath(QStringLiteral("kept.lcd")), list, powerFail);
            ASSERT_EQ(list.Count(), 1);
            EXPECT_EQ(list.Items(0)->Count(), 1);
        }
        // Restored before the window is destroyed, so the next round starts from the default
        // answer.
        saveAnswer = TSaveAnswer::Discard;
        form.reset();
    }
}

TEST_F(MainWindow, NothingUnsavedNothingAsked)
{
    TMForm& f = Make();
    f.show();
    Run(f, f.acNew);
    // An empty open name means the dialog was cancelled; with nothing unsaved, still no question
    // is asked.
    openName = QString();
    Run(f, f.acOpen);
    Run(f, f.acExit);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(MainWindow, OutOfScreenElementsAreReportedOnce)
{
    TMForm& f = Make();
    // x = 300 lies beyond the 240-wide portrait screen.
    f.ActiveScreen()->AddElement(ekText, 300, 10); // outside a portrait screen
    const QString file = dir.filePath(QStringLiteral("out.lcd"));
    SaveProject(file, f.List(), f.PowerFail(), f.GatherSplash());
    // Opening moves the element to 0,0, marks the project modified and gives one notice naming the
    // screen, the kind and the text.
    ASSERT_TRUE(f.OpenProjectFile(file));
    ASSERT_EQ(notices.size(), 1);
    // The notice names what it moved.
    EXPECT_EQ(notices[0],
              QStringLiteral("Program found a elements outside the screen. Programm set it coordinates to 0;0"
                             "\n\nScreen 0: Text \"Text\""));
    EXPECT_EQ(f.ActiveScreen()->Item(0)->Left, 0);
    EXPECT_TRUE(f.List().Modified);

    // At start-up the notice waits for the first show.
    f.close();
    notices.clear();
    // Russian is made active before the next start.
    SetActiveLanguage(LangRussian);
    TMForm& g = Make();
    // At start-up the notice waits until the window is first shown.
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(g.CurrentFile(), file);
    g.show();
    // The notice is in English: showing applies language entry 0, the only entry, since no
    // language folder is given.
    ASSERT_EQ(notices.size(), 1);
    // Showing applies language entry 0, the built-in English.
    EXPECT_EQ(notices[0],
              QStringLiteral("Program found a elements outside the screen. Programm set it coordinates to 0;0"
                             "\n\nScreen 0: Text \"Text\""));
    EXPECT_EQ(IniValue("Settings/Language").toString(), QStringLiteral("0"));
}

struct MissingCase
{
    // The language active when the project is opened.
    int language;
    // The answer to "find it?".
    bool answerYes;
    bool replace;         // the picture dialog returns a file
    const char* question; // %1 = file
};

class MissingPictures : public MainWindow, public testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingPictures, AreAskedAboutOneByOne)
{
    const MissingCase c = GetParam();
    TMForm& f = Make();
    const QImage red = testutil::SolidImage(8, 8, qRgb(255, 0, 0));
    QStringList files;
    // Two BMP files; each image element's text holds the file's path in the code page.
    for (const char* name : {"a.bmp", "b.bmp"}) {
        files << dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(red.save(files.last(), "BMP"));
        TElement* e = f.ActiveScreen()->AddElement(ekImage, 10, 10);
        e->SetText(ToCodePage(files.last()));
    }
    const QString project = dir.filePath(QStringLiteral("pictures.lcd"));
    SaveProject(project, f.List(), f.PowerFail(), f.GatherSplash());
    const QString replacement = dir.filePath(QStringLiteral("c.bmp"));
    // b.bmp is renamed to c.bmp and a.bmp is deleted, so both files named by the project are
    // missing.
    ASSERT_TRUE(QFile::rename(files[1], replacement));
    ASSERT_TRUE(QFile::remove(files[0]));

    SetActiveLanguage(c.language);
    answerYes = c.answerYes;
    // An empty name stands for a cancelled picture dialog.
    pictureName = c.replace ? replacement : QString();
    ASSERT_TRUE(f.OpenProjectFile(project));
    // One question per missing picture, in element order, naming the file with native separators.
    ASSERT_EQ(questions.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(questions[i], QString::fromUtf8(c.question).arg(QDir::toNativeSeparators(files[i])));
    // Only after "yes" is the picture dialog opened, with the missing file's bare name as its
    // preset.
    EXPECT_EQ(presets,
              c.answerYes ? (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}) : QStringList());
    EXPECT_TRUE(f.List().Modified);
    ASSERT_EQ(f.ActiveScreen()->Count(), 2);
    TElement* e = f.ActiveScreen()->Item(1);
    // For the second element, a chosen replacement loads its picture and takes over the text;
    // otherwise the picture stays empty and the text keeps the old path.
    EXPECT_EQ(e->Picture.isNull(), !c.replace);
    EXPECT_EQ(FromCodePage(e->Text), c.replace ? replacement : files[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MissingPictures,
    testing::Values(MissingCase{LangEnglish, false, false, "File %1 not found. Fintd it ?"},
                    MissingCase{LangEnglish, true, false, "File %1 not found. Fintd it ?"},
                    MissingCase{LangEnglish, true, true, "File %1 not found. Fintd it ?"},
                    MissingCase{LangRussian, true, true, "Файл %1 не найден. Задать вручную ?"}),
    [](const testing::TestParamInfo<MissingCase>& info) {
        // Names such as "EnglishYesChosen" built from the three choices.
        const MissingCase& c = info.param;
        return std::string(c.language == LangRussian ? "Russian" : "English") + (c.answerYes ? "Yes" : "No") +
               (c.replace ? "Chosen" : "Cancelled");
    });

TEST_F(MainWindow, ExitAsksWhenOnlyThePowerFailDroMoved)
{
    TMForm& f = Make();
    ASSERT_TRUE(Drop(f.PowerFailView(), ekDRO, {20, 20}));
    const QString file = dir.filePath(QStringLiteral("pf.lcd"));
    saveName = file;
    Run(f, f.acSave);
    ASSERT_FALSE(Modified());
    QWidget* pf = f.PowerFailView();
    // The press, move and release drag the power-fail DRO by 20,10, which marks only the
    // power-fail screen modified.
    QTest::mousePress(pf, Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    QTest::mouseMove(pf, QPoint(45, 35));
    QTest::mouseRelease(pf, Qt::LeftButton, Qt::NoModifier, QPoint(45, 35));
    EXPECT_FALSE(f.List().Modified);
    EXPECT_TRUE(f.PowerFail().Modified);
    EXPECT_NE(f.PowerFail().Item(0)->Left, 20);

    saveAnswer = TSaveAnswer::Save;
    f.close();
    // The question names the file by its name alone.
    ASSERT_EQ(questions, QStringList{QStringLiteral("Project \"pf.lcd\" not saved. Save ?")});
    // Save writes to the current file without asking for a name.
    EXPECT_FALSE(Modified()); // saved to the current file
    EXPECT_EQ(IniValue("Settings/LasFile").toString(), file);

    // The next run opens it again, unmodified.
    questions.clear();
    // The next run opens the last project, with the moved DRO and nothing modified.
    TMForm& g = Make();
    EXPECT_EQ(g.CurrentFile(), file);
    ASSERT_EQ(g.PowerFail().Count(), 1);
    EXPECT_NE(g.PowerFail().Item(0)->Left, 20);
    EXPECT_FALSE(g.List().Modified || g.PowerFail().Modified);
    g.close();
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MainWindow, SettingsFileKeepsWhatItDoesNotWrite)
{
    const QByteArray fixture =
        testutil::ReadAll(testutil::FixturePath(QStringLiteral("settings/designer.ini")));
    testutil::WriteAll(ini, fixture);
    TMForm& f = Make();
    // A comma in a value is kept as part of it.
    EXPECT_EQ(f.DownloadFolder(), QStringLiteral("/home/u/a,b"));
    EXPECT_EQ(f.SetForm()->GridStep(), 7);
    EXPECT_EQ(f.List().GridColor, 0x0000FFu);
    EXPECT_FALSE(f.acGrid->isChecked());
    // The fixture's last project does not exist, so no project is opened.
    EXPECT_TRUE(f.CurrentFile().isEmpty()); // the last project does not exist here
    // Shutdown writes the settings without going through a close.
    f.Shutdown();

    // Exit writes the values it has; the missing splash picture's name comes back as it was read.
    QByteArray expected = fixture;
    // LasFile is cleared because the project is missing, MaxElement is forced to 20, and LVHeight
    // is added right after Height, the last key of its section.
    const std::pair<const char*, const char*> changes[] = {
        {"LasFile=C:\\Projects\\missing;1.lcd\n", "LasFile=\n"},
        {"MaxElement=50\n", "MaxElement=20\n"},
        {"Height=692\n", "Height=692\nLVHeight=145\n"},
    };
    // The saved place and size, as they were brought onto the screen.
    const QRect fitted = DefaultWindow();
    // The window lines are expected with the place and size as fitted to the screen.
    expected.replace("Left=390\nTop=128\nWidth=948\nHeight=692\n",
                     QStringLiteral("Left=%1\nTop=%2\nWidth=%3\nHeight=%4\n")
                         .arg(fitted.left())
                         .arg(fitted.top())
                         .arg(fitted.width())
                         .arg(fitted.height())
                         .toLatin1());
    for (const auto& [from, to] : changes) {
        // Each expected replacement must exist in the fixture, so a changed fixture fails here
        // rather than passing unnoticed.
        ASSERT_TRUE(expected.contains(from)) << from;
        expected.replace(from, to);
    }
    // Compared as std::string so that a failure prints both texts.
    EXPECT_EQ(testutil::ReadAll(ini).toStdString(), expected.toStdString());
}

TEST_F(MainWindow, ExitWithoutSavingWritesTheSettings)
{
    TMForm& f = Make();
    ASSERT_TRUE(Drop(View(0), ekDRO, {20, 20}));
    saveAnswer = TSaveAnswer::Discard;
    f.close();
    // The one question is the save question, answered Discard; the settings are still written.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(IniValue("Settings/LasFile").toString(), QString());
    EXPECT_EQ(IniValue("Settings/MaxElement").toString(), QStringLiteral("20"));
}

TEST_F(MainWindow, OpeningKeepsTheAnimationWhenTheProjectNamesNone)
{
    TMForm& f = Make();
    // An 8 x 8 GIF of two solid frames, colour 0 then colour 1 of its palette.
    gifwriter::Gif gif;
    gif.Width = gif.Height = 8;
    gif.GlobalMap = {qRgb(255, 255, 255), qRgb(255, 0, 0)};
    gif.Frames = {gifwriter::SolidFrame(0, 0, 8, 8, 0), gifwriter::SolidFrame(0, 0, 8, 8, 1)};
    const QString wheel = dir.filePath(QStringLiteral("wheel.gif"));
    ASSERT_TRUE(gifwriter::WriteGif(wheel, gif));

    // A project without a GIF, saved before the animation exists.
    const QString plain = dir.filePath(QStringLiteral("plain.lcd"));
    SaveProject(plain, f.List(), f.PowerFail(), f.GatherSplash());
    f.Animation().LoadAnimation(wheel);
    // A project that names no GIF leaves the loaded animation in place, with both frames listed.
    ASSERT_TRUE(f.OpenProjectFile(plain));
    EXPECT_EQ(f.Animation().FrameCount(), 2);
    EXPECT_EQ(f.findChild<QListWidget*>(QStringLiteral("LV"))->count(), 2);
    EXPECT_EQ(f.GatherSplash().GifFile, wheel);

    // Saved with it next time; a project whose GIF has gone keeps the animation, without a message.
    const QString withGif = dir.filePath(QStringLiteral("gif.lcd"));
    SaveProject(withGif, f.List(), f.PowerFail(), f.GatherSplash());
    // The same splash settings, but naming a GIF that does not exist.
    SplashSettings missing = f.GatherSplash();
    missing.GifFile = dir.filePath(QStringLiteral("gone.gif"));
    SaveProject(dir.filePath(QStringLiteral("gone.lcd")), f.List(), f.PowerFail(), missing);
    // The missing GIF keeps the current animation, with no error or notice, and the project stays
    // unmodified.
    ASSERT_TRUE(f.OpenProjectFile(dir.filePath(QStringLiteral("gone.lcd"))));
    EXPECT_EQ(f.Animation().FrameCount(), 2);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_FALSE(Modified());

    TLCDList list;
    TLCD powerFail;
    // The project saved with the animation names its GIF.
    EXPECT_EQ(LoadProject(withGif, list, powerFail).Splash.GifFile, wheel);
}

TEST(SettingsFile, IntegersAreDecimalOrHexadecimal)
{
    struct
    {
        const char* text;
        bool ok;
        qint64 value;
    } const cases[] = {{"12", true, 12},        {"0x1F", true, 31}, {"0XFF", true, 255}, {"-3", true, -3},
                       {" 7 ", true, 7},        {"0x", false, 0},   {"", false, 0},      {"12a", false, 0},
                       {"0x0000FF", true, 255}, {"1.5", false, 0}};
    for (const auto& c : cases) {
        qint64 value = 0;
        EXPECT_EQ(TSettingsFile::ParseInteger(QString::fromLatin1(c.text), value), c.ok) << c.text;
        // The value is checked only for accepted text.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(SettingsFile, LivesBesideTheProgramWhenThatFolderIsWritable)
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // The test runs only where its own folder is writable; the INI file takes the executable's
    // base name.
    ASSERT_TRUE(QFileInfo(exe.absolutePath()).isWritable());
    EXPECT_EQ(TSettingsFile::DefaultPath(),
              exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".ini"));
}

TEST(ApplicationIcon, IsThePanelPictureCompiledIntoTheProgram)
{
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    ASSERT_EQ(image.size(), QSize(64, 64));
    // The panel's rounded body stands on a transparent ground; its screen is blue.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    const QColor screen = image.pixelColor(45, 35);
    EXPECT_EQ(screen.alpha(), 255);
    EXPECT_GT(screen.blue(), screen.red() + 40);
}

TEST(SettingsFile, AnInstalledProgramKeepsItInTheConfigurationFolder)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    struct Case
    {
        const char* program;      // the executable, relative to the test's folder
        const char* dataFolder;   // made beside it; null for none
        const char* settingsFile; // relative to the test's folder
    };
    // A program under <prefix>/bin with <prefix>/share/tarvolt-designer beside it keeps its INI in
    // the configuration folder. A program without that layout keeps it beside itself, even with a
    // share folder next to it. So does the build folder. A program whose folder does not exist
    // uses the configuration folder.
    const Case cases[] = {
        {"build/bin/tarvolt-designer", nullptr, "build/bin/tarvolt-designer.ini"},
        {"copy/tarvolt-designer", "copy/share/tarvolt-designer", "copy/tarvolt-designer.ini"},
        // Writable by this user (the administrator, say) and still no place for one user's settings.
        {"usr/bin/tarvolt-designer", "usr/share/tarvolt-designer", "config/tarvolt-designer.ini"},
        {"gone/tarvolt-designer", nullptr, "config/tarvolt-designer.ini"},
    };
    for (const Case& c : cases) {
        const QString exe = dir.filePath(QLatin1String(c.program));
        // The folder of the "gone/" case is not created.
        if (!QString::fromLatin1(c.program).startsWith(QLatin1String("gone/"))) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(exe).path()));
        }
        if (c.dataFolder) {
            ASSERT_TRUE(QDir().mkpath(dir.filePath(QLatin1String(c.dataFolder))));
        }
        EXPECT_EQ(TSettingsFile::PathFor(exe, config), dir.filePath(QLatin1String(c.settingsFile)))
            << c.program;
    }
}

// A portable copy keeps its settings beside the program; one under Program Files (shared by every
// user even where this one may write there) keeps them in the user's own settings folder, which on
// Windows is %APPDATA%\tarvolt-designer.
TEST(SettingsFile, AProgramUnderProgramFilesKeepsItInTheUsersFolder)
{
    QTemporaryDir dir;
    const QString programs = dir.filePath(QStringLiteral("Program Files"));
    const QString installed = programs + QStringLiteral("/Tarvolt/tarvolt-designer.exe");
    const QString portable = dir.filePath(QStringLiteral("Downloads/tarvolt/tarvolt-designer.exe"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()) && QDir().mkpath(QFileInfo(portable).path()));
    const QString config = Platform::UserSettingsFolder();
    // ProgramFiles is pointed at the temporary folder only for the two lookups, then set back.
    const QByteArray saved = qgetenv("ProgramFiles");
    qputenv("ProgramFiles", QDir::toNativeSeparators(programs).toLocal8Bit());
    const QString forInstalled = TSettingsFile::PathFor(installed, config);
    const QString forPortable = TSettingsFile::PathFor(portable, config);
    qputenv("ProgramFiles", saved);

    EXPECT_EQ(forPortable, QFileInfo(portable).path() + QStringLiteral("/tarvolt-designer.ini"));
    if (testutil::kLinux) {
        // There a program is told installed by its layout (<prefix>/bin beside share), not its place.
        EXPECT_EQ(forInstalled, QFileInfo(installed).path() + QStringLiteral("/tarvolt-designer.ini"));
    } else {
        EXPECT_EQ(forInstalled, config + QStringLiteral("/tarvolt-designer.ini"));
        EXPECT_EQ(QDir::cleanPath(config),
                  QDir::cleanPath(QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) +
                                  QStringLiteral("/tarvolt-designer")));
    }
}

TEST(SettingsFile, UnknownKeysSurviveWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    testutil::WriteAll(path, "[Settings]\nMine=keep\nGrid=0x10\n");
    const TSettingsFile file(path);
    // "0x10" reads as 16; a missing key gives the default.
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Grid"), 5), 16);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Missing"), 5), 5);
    // The write changes only Grid; the unknown key Mine stays.
    file.WriteInteger(QStringLiteral("Settings"), QStringLiteral("Grid"), 9);
    EXPECT_EQ(file.ReadString(QStringLiteral("Settings"), QStringLiteral("Mine"), QString()),
              QStringLiteral("keep"));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Grid"), 5), 9);
}

TEST(SettingsFile, ValuesArePlainText)
{
    // Lines starting with ";" or "#" are not keys, blanks around a section name and around a value
    // do not count, and a CRLF line end is accepted.
    const QByteArray text = "; a comment = not a key\n"
                            "[Settings]\n"
                            "Download=/home/u/a,b\n"
                            "LasFile = C:\\work\\new;old.lcd \n"
                            "Quoted=\"x\"\n"
                            "Empty=\n"
                            "#Hidden=1\n"
                            "[ Window ]\r\n"
                            "left=12\n";
    struct
    {
        const char* section;
        const char* key;
        const char* value; // null: not there
    } const cases[] = {
        {"Settings", "Download", "/home/u/a,b"},
        {"Settings", "LasFile", "C:\\work\\new;old.lcd"}, // blanks around the value do not count
        {"Settings", "Quoted", "\"x\""},
        {"Settings", "Empty", ""},
        {"Settings", "Hidden", nullptr},
        {"Settings", "; a comment ", nullptr},
        {"settings", "DOWNLOAD", "/home/u/a,b"}, // names in any case
        {"Window", "Left", "12"},
        {"Window", "Download", nullptr}, // each section has its own keys
        {"Other", "Download", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const auto value =
            TSettingsFile::Lookup(text, QString::fromLatin1(c.section), QString::fromLatin1(c.key));
        ASSERT_EQ(value.has_value(), c.value != nullptr);
        if (c.value) {
            EXPECT_EQ(*value, QString::fromUtf8(c.value));
        }
    }
}

TEST(SettingsFile, AWriteChangesOnlyTheLineOfItsKey)
{
    struct
    {
        const char* name;
        const char* before;
        const char* key; // in section "S"
        const char* value;
        const char* after;
    } const cases[] = {
        {"in place", "[S]\nA = 1\nB=2\n", "A", "C:\\x;y,z", "[S]\nA = C:\\x;y,z\nB=2\n"},
        {"name as the file spells it", "[s]\nKEY=1\n", "Key", "2", "[s]\nKEY=2\n"},
        {"after the section's last key", "[S]\nA=1\n\n; next\n[T]\nB=2\n", "B", "3",
         "[S]\nA=1\nB=3\n\n; next\n[T]\nB=2\n"},
        {"right after an empty section's header", "[S]\n[T]\n", "A", "1", "[S]\nA=1\n[T]\n"},
        {"a new section at the end", "[T]\nB=2", "A", "1", "[T]\nB=2\n[S]\nA=1\n"},
        {"an empty file", "", "A", "1", "[S]\nA=1\n"},
        {"the file's line breaks", "[S]\r\nA=1\r\n", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
        {"a line break ends the value", "[S]\nA=1\n", "A", "one\ntwo", "[S]\nA=one\n"},
        {"non-ASCII as UTF-8", "[S]\n", "A", "\xD0\xAF.lcd", "[S]\nA=\xD0\xAF.lcd\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assign works on the file's bytes and returns the new contents; no file is involved.
        const QByteArray after =
            TSettingsFile::Assign(QByteArray(c.before), QStringLiteral("S"), QString::fromLatin1(c.key),
                                  QString::fromUtf8(c.value));
        EXPECT_EQ(after.toStdString(), std::string(c.after));
    }
}

} // namespace
