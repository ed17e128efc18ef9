// The main window's commands on the selected element: copy properties, colour picking, the status
// line and the enabling rules; the about box.

#include "dialogs/uabout.h"
#include "dialogs/uproperties.h"
#include "dialogs/uproplbl.h"
#include "dialogs/uproptxt.h"
#include "test_ui_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace {

class Commands : public WindowTest
{
  protected:
    // Drops an element and gives it a panel position and size.
    TElement* Place(int kind, QRect panel, int page = 0)
    {
        // The new element is taken as the last item of the page's screen, which is where the drop
        // is expected to put it. EXPECT rather than ASSERT is used because gtest's ASSERT macros
        // can only be used in functions returning void.
        EXPECT_TRUE(Drop(View(page), kind, panel.topLeft()));
        TLCD* s = form->Page(page)->SCR;
        TElement* e = s->Item(s->Count() - 1);
        // Panel position and size are written directly after the drop. ApplyZoom then derives the
        // on-screen Left, Top, Width and Height from them, and those are what Inside and the
        // clicks use.
        e->PanelX = panel.x();
        e->PanelY = panel.y();
        e->PanelW = panel.width();
        e->PanelH = panel.height();
        e->ApplyZoom();
        s->Invalidate();
        return e;
    }
    // A single left click with no modifiers, sent through QTest to the given page's view at a view
    // coordinate.
    void Press(int page, QPoint at) { QTest::mouseClick(View(page), Qt::LeftButton, Qt::NoModifier, at); }
    // A point 2 pixels right of and below the element's on-screen top-left corner, in view
    // coordinates after zoom, so the click lands on the element.
    static QPoint Inside(const TElement* e) { return {e->Left + 2, e->Top + 2}; }
};

// The press on the source selects it before copy mode starts. Each later press on an element of
// the same kind pastes into it, and a press on another kind is refused without leaving the mode.
TEST_F(Commands, CopyPropertiesPastesUntilAnEmptyScreenPress)
{
    TMForm& f = Make();
    TElement* source = Place(ekDRO, {10, 10, 0, 0});
    // Each property set here is checked on the target after the paste. They differ from a fresh
    // DRO's values, so a missed copy shows.
    source->TextColor = 0x0000FF;
    source->BackColor = 0x00FF00;
    source->Format = "%5.2f";
    source->Value = 12.5f;
    source->SetScaleW(2);
    TElement* target = Place(ekDRO, {10, 100, 0, 0});
    TElement* other = Place(ekDRO, {10, 200, 0, 0});
    // A bar is a different kind from the DRO source. Its back colour is kept so the refused paste
    // can be shown to change nothing.
    TElement* bar = Place(ekBar, {150, 10, 20, 60});
    const TColor barBack = bar->BackColor;

    Press(0, Inside(source));
    ASSERT_TRUE(Run(f, f.acCopyProp));
    ASSERT_TRUE(f.acCopyProp->isChecked());
    // Cleared so that the later check proves the paste itself marks the project modified.
    f.List().SetModified(false);
    Press(0, Inside(target));
    EXPECT_EQ(target->TextColor, 0x0000FFu);
    EXPECT_EQ(target->BackColor, 0x00FF00u);
    EXPECT_EQ(target->Format, QByteArray("%5.2f"));
    EXPECT_EQ(target->Value, 12.5f);
    EXPECT_EQ(target->ScaleW, 2);
    // Width is not set on the target; it follows from the pasted properties and must match the
    // source's.
    EXPECT_EQ(target->Width, source->Width);
    EXPECT_TRUE(f.List().Modified);
    // beeps counts the refusals seen by the fixture; zero shows a paste between two DROs is
    // accepted.
    EXPECT_EQ(beeps, 0);

    // Another kind: the beep and nothing else; the mode stays on for the next paste.
    Press(0, Inside(bar));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(bar->BackColor, barBack);
    EXPECT_TRUE(f.acCopyProp->isChecked());
    // The DRO still takes the format after the refused press, so that press kept both the mode and
    // the source.
    Press(0, Inside(other));
    EXPECT_EQ(other->Format, QByteArray("%5.2f"));

    // A press on the empty screen ends the mode and forgets the source.
    Press(0, {230, 310});
    EXPECT_FALSE(f.acCopyProp->isChecked());
    EXPECT_EQ(f.CopySource(), nullptr);
}

// Whatever destroys the copy source, nothing is pasted from it afterwards.
TEST_F(Commands, DestroyedElementsAreForgotten)
{
    // Each case pairs a trace name with one way of destroying the element that is both copy source
    // and pick target.
    struct Case
    {
        const char* name;
        std::function<void(TMForm&)> destroy;
    };
    const Case cases[] = {
        {"delete element", [](TMForm& f) { ASSERT_TRUE(Run(f, f.acDelElement)); }},
        {"delete screen",
         [](TMForm& f) {
             // A second page is added first, and tab 0, the page holding the source, is made
             // current before the screen is deleted.
             f.AddScreenPage();
             f.findChild<QTabWidget*>(QStringLiteral("PGscreen"))->setCurrentIndex(0);
             ASSERT_TRUE(Run(f, f.acDelScreen));
         }},
        {"new project", [](TMForm& f) { f.acNew->trigger(); }},
        {"open project",
         [this](TMForm& f) {
             // The project is saved under another name and reopened, so the open path must also
             // forget the source.
             const QString file = SaveAs(f, QStringLiteral("other.lcd"));
             ASSERT_TRUE(f.OpenProjectFile(file));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh window from Make, so no case sees another's pointers.
        TMForm& f = Make();
        TElement* source = Place(ekDRO, {10, 10, 0, 0});
        source->TextColor = 0x0000FF;
        // Outside copy mode, a press already records the pressed element as the copy source, as
        // the next assert checks.
        Press(0, Inside(source));
        ASSERT_EQ(f.CopySource(), source);
        // Starting a foreground pick records the selection as the pick target, so both pointers
        // are set before the destroy.
        ASSERT_TRUE(Run(f, f.acGetFgColor));
        ASSERT_EQ(f.PickTarget(), source);
        f.acCopyProp->setChecked(true);
        c.destroy(f);
        EXPECT_EQ(f.CopySource(), nullptr);
        EXPECT_EQ(f.PickTarget(), nullptr);
        // A paste now reaches no freed element: a new DRO keeps its own colour.
        TElement* fresh = Place(ekDRO, {10, 100, 0, 0}, f.ActivePageIndex());
        const TColor own = fresh->TextColor;
        // Copy mode is turned on again before the press, so the press would paste if any source
        // were still remembered.
        f.acCopyProp->setChecked(true);
        Press(f.ActivePageIndex(), Inside(fresh));
        EXPECT_EQ(fresh->TextColor, own);
    }
}

TEST_F(Commands, ColoursArePickedFromWhatIsDisplayed)
{
    struct Case
    {
        // A pointer to a member, so each case names which of the form's actions to run. It is
        // dereferenced with .* on the form.
        QAction* TMForm::*action;
        bool onElement; // the press lands on an element, not on the screen's own area
        bool background;
    };
    // Three cases: background from the screen's own area, foreground from the screen's own area,
    // and background from an element's displayed colour.
    const Case cases[] = {
        {&TMForm::acGetBkgColor, false, true},
        {&TMForm::acGetFgColor, false, false},
        {&TMForm::acGetBkgColor, true, true},
    };
    for (const Case& c : cases) {
        TMForm& f = Make();
        f.acGrid->trigger(); // grid off: the press point shows the screen's own colour
        ASSERT_FALSE(f.List().ShowGrid);
        TLCD& s = *f.ActiveScreen();
        s.BackgroundColor = 0x0000FF; // red
        s.Invalidate();
        // The shape is selected by the press below, and the picked colour is written to it.
        TElement* shape = Place(ekShape, {10, 10, 40, 30});
        TElement* greenDro = Place(ekDRO, {100, 200, 0, 0});
        greenDro->BackColor = 0x00FF00;
        s.Invalidate();
        Press(0, Inside(shape));
        QAction* action = f.*c.action;
        ASSERT_TRUE(Run(f, action));
        // Running a pick command switches the view to a cross cursor until the picking press.
        EXPECT_EQ(View(0)->cursor().shape(), Qt::CrossCursor);
        f.List().SetModified(false);

        // The shape covers panel 10,10 to 50,40 and the DRO starts at 100,200, so the point
        // 200,150 hits neither and shows the screen's background.
        const QPoint at = c.onElement ? QPoint(greenDro->Left + 1, greenDro->Top + 1) : QPoint(200, 150);
        const TColor expected = c.onElement ? 0x00FF00 : 0x0000FF;
        Press(0, at);
        // A background pick writes both BackColor and PenColor of the shape; a foreground pick
        // writes TextColor.
        if (c.background) {
            EXPECT_EQ(shape->BackColor, expected);
            EXPECT_EQ(shape->PenColor, expected);
        } else {
            EXPECT_EQ(shape->TextColor, expected);
        }
        EXPECT_TRUE(f.List().Modified);
        // One press finishes the pick: the action unchecks, the arrow cursor returns and the
        // target is cleared.
        EXPECT_FALSE(action->isChecked());
        EXPECT_EQ(View(0)->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(f.PickTarget(), nullptr);
    }
}

TEST_F(Commands, StatusLineFollowsTheZoom)
{
    TMForm& f = Make();
    // With nothing selected the status line shows two dashes.
    EXPECT_EQ(Status(), QStringLiteral("--"));
    TElement* e = Place(ekShape, {10, 20, 30, 40});
    f.acZoomIn->trigger();
    // After one zoom in, the shape at panel 10,20 size 30x40 is shown at 20,40 size 60x80, so
    // 25,45 falls inside it. The status reports these doubled view values.
    Press(0, {25, 45});
    EXPECT_EQ(f.ActiveScreen()->SelectedElement, e);
    EXPECT_EQ(Status(), QStringLiteral("X:20 Y:40 W:60 H:80"));
}

TEST_F(Commands, EnablingRules)
{
    TMForm& f = Make();
    // Enabling is recomputed by UpdateActions, so it is called after each change before the states
    // are read.
    f.UpdateActions();
    EXPECT_FALSE(f.acZoomOut->isEnabled());
    f.acZoomIn->trigger();
    f.UpdateActions();
    EXPECT_TRUE(f.acZoomOut->isEnabled());
    f.acZoomOne->trigger();
    f.UpdateActions();
    // Back at zoom one, zoom out is disabled again, as at the start.
    EXPECT_FALSE(f.acZoomOut->isEnabled());

    // Actions that need a selected element.
    QAction* const selection[] = {f.acDelElement, f.acToBack,      f.acToFront,
                                  f.acCopyProp,   f.acGetBkgColor, f.acGetFgColor};
    Place(ekLED, {20, 20, 20, 20});
    f.UpdateActions();
    for (QAction* a : selection)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Deleting the only element leaves nothing selected, so every selection action must turn off.
    ASSERT_TRUE(Run(f, f.acDelElement));
    f.UpdateActions();
    for (QAction* a : selection)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(f.acShProp->isEnabled());
    // These actions stay enabled with an empty screen and no selection.
    for (QAction* a : {f.acGenerate, f.acDownload, f.acLoadBkg, f.acUnLoadBkg, f.acLoadLCDbkg, f.acLoadGIF,
                       f.acUnLoadGIF, f.acLoadPWR, f.acAbout, f.acExit})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(Commands, AboutBoxShowsTheVersionAndLinksTheDocumentation)
{
    TMForm& f = Make();
    QStringList lines, warned;
    QList<QUrl> opened;
    bool desktopOpens = true;
    // The fixture calls aboutShown with the open dialog. The test collects each label's text and
    // tool tip, and replaces OpenUrl and Warn so that nothing reaches the desktop.
    aboutShown = [&](TAboutForm& about) {
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
        for (const QLabel* l : about.findChildren<QLabel*>())
            lines << l->text() << l->toolTip();
        about.OpenUrl = [&](const QUrl& url) {
            opened << url;
            return desktopOpens;
        };
        about.Warn = [&](const QString& text) { warned << text; };
        // Two clicks: the first open succeeds, and the second has OpenUrl return false, which must
        // give exactly one warning.
        QTest::mouseClick(about.lbDocs, Qt::LeftButton);
        desktopOpens = false;
        QTest::mouseClick(about.lbDocs, Qt::LeftButton);
    };
    ASSERT_TRUE(Run(f, f.acAbout));
    EXPECT_TRUE(lines.contains(QStringLiteral("Programm")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"Screen designer for Tarvolt RU\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("developed for design LCD CNC control panel")));
    // The version the build was made as, and no placeholder address anywhere.
    EXPECT_EQ(TAboutForm::Version(), QStringLiteral(TARVOLT_VERSION));
    EXPECT_TRUE(lines.contains(QStringLiteral("Version ") + TAboutForm::Version()));
    EXPECT_TRUE(lines.filter(QStringLiteral("example.com")).isEmpty()) << lines.join('|').toStdString();
    // The user guide that the build puts beside the programs, opened from the disk.
    const QString readme = QDir(QStringLiteral(TARVOLT_BIN_DIR)).filePath(QStringLiteral("user-guide.md"));
    // The guide's first line is checked on disk, so the link is shown to point at a real file.
    ASSERT_TRUE(testutil::ReadAll(readme).startsWith("# Screen designer for Tarvolt RU: user guide"));
    EXPECT_TRUE(lines.contains(QStringLiteral("User guide")));
    // Both clicks open the same local-file URL, whether or not the desktop managed to open it.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(readme), QUrl::fromLocalFile(readme)}));
    ASSERT_EQ(warned.size(), 1) << "a desktop that cannot open it says so";
    // The warning shows the path with native separators, so the comparison converts the path the
    // same way.
    EXPECT_TRUE(warned[0].contains(QDir::toNativeSeparators(readme))) << warned[0].toStdString();
}

// Lookup order: with no guide the result is empty. A copy under share/doc of the folder above bin
// is found next, and a copy in bin itself wins over it.
TEST(AboutBox, DocumentationIsFoundBesideTheProgramOrWhereItIsInstalled)
{
    QStandardPaths::setTestModeEnabled(true); // no system data folders
    // The temporary folder stands in for an install prefix, with bin and share/doc below it.
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_EQ(TAboutForm::DocumentationFile(bin), QString()) << "none installed";

    const QString installed = prefix.filePath(QStringLiteral("share/doc/tarvolt-designer/user-guide.md"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).absolutePath()));
    testutil::WriteAll(installed, "# installed");
    EXPECT_EQ(TAboutForm::DocumentationFile(bin), installed);

    const QString beside = QDir(bin).filePath(QStringLiteral("user-guide.md"));
    testutil::WriteAll(beside, "# beside");
    EXPECT_EQ(TAboutForm::DocumentationFile(bin), beside) << "a copy beside the program comes first";
    // Test mode is process-wide state in QStandardPaths, so it is turned off again for later
    // tests.
    QStandardPaths::setTestModeEnabled(false);
}

// Texts the code page cannot hold in full are named, with their screen, after Save and Generate.
TEST_F(Commands, SaveAndGenerateNameTheTextsThePanelCannotShow)
{
    // A second page is added so the text on page 1 is named "Screen 1", pages being counted from
    // zero.
    TMForm& f = Make();
    f.AddScreenPage();
    TElement* text = Place(ekText, {10, 10, 40, 14}, 1);
    TPropLblForm* lbl = f.PropDialogs()->PropLblForm;
    // The dialog is filled from the element, edited and written back, the same path a user's edit
    // takes.
    lbl->Fill(*text);
    lbl->cxText->setText(QStringLiteral("Ток \u2713"));
    lbl->WriteBack(*text);
    // The text on page 0 uses characters the code page holds, so it is missing from the named
    // list.
    TElement* plain = Place(ekText, {10, 40, 40, 14}, 0);
    lbl->Fill(*plain);
    lbl->cxText->setText(QStringLiteral("Привет"));
    lbl->WriteBack(*plain);
    ASSERT_TRUE(Drop(f.PowerFailView(), ekDRO, {10, 10}));
    TElement* dro = f.PowerFail().Item(0);
    TPropTxtForm* txt = f.PropDialogs()->PropTxtForm;
    txt->Fill(*dro, true);
    txt->cxText->setText(QStringLiteral("%.0f\u2103"));
    txt->WriteBack(*dro, true);

    // The expected order is the screen text first, then the power-fail DRO.
    const QStringList named{QStringLiteral("Screen 1, text \"Ток \u2713\""),
                            QStringLiteral("Power fail screen, DRO format \"%.0f\u2103\"")};
    warnings.clear();
    // Saving gives one warning listing every affected text, with the wording that the project
    // keeps "?".
    SaveAs(f, QStringLiteral("chars.lcd"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0],
              QStringLiteral("The panel cannot show some characters of these texts; the project keeps "
                             "\"?\" in their place:\n") +
                  named.join(u'\n'));
    warnings.clear();
    f.acGenerate->trigger();
    // Generate repeats the list with its own wording; any errors are printed if the count differs.
    ASSERT_EQ(warnings.size(), 1) << errors.join('\n').toStdString();
    EXPECT_EQ(warnings[0],
              QStringLiteral("The panel cannot show some characters of these texts; it gets \"?\" "
                             "in their place:\n") +
                  named.join(u'\n'));

    // Retyped within the code page, the element is no longer named.
    lbl->Fill(*text);
    lbl->cxText->setText(QStringLiteral("Ток"));
    lbl->WriteBack(*text);
    txt->Fill(*dro, true);
    txt->cxText->setText(QStringLiteral("%.0f"));
    txt->WriteBack(*dro, true);
    warnings.clear();
    // A plain save after the edits produces no warning, since every text now fits the code page.
    f.SaveProjectCommand();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(Commands, ExitClosesTheWindowAfterTheSaveQuestion)
{
    TMForm& f = Make();
    f.show();
    Place(ekLED, {20, 20, 20, 20});
    // The fixture records the save question; after it, the window is hidden.
    f.acExit->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(questions, QStringList{msg::ProjectNotSaved()});
}

} // namespace

namespace {

// The title names the project and marks it while it differs from its file, following the project
// as it changes, is saved and is undone back to its file; the save question names it too.
TEST_F(Commands, TitleNamesTheProjectAndShowsUnsavedChanges)
{
    TMForm& f = Make();
    f.show();
    const QString program = QStringLiteral("Screen designer for Tarvolt RU");
    const QString dash = QStringLiteral(" \u2014 ");
    // What the desktop shows: Qt puts "*" or nothing in place of "[*]".
    auto shown = [&f] { return f.windowHandle() ? f.windowHandle()->title() : QString(); };
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Untitled[*]") + dash + program);
    EXPECT_EQ(shown(), QStringLiteral("Untitled") + dash + program);

    Place(ekLED, {20, 20, 20, 20});
    EXPECT_TRUE(f.isWindowModified());
    EXPECT_EQ(shown(), QStringLiteral("Untitled*") + dash + program);

    const QString file = SaveAs(f, QStringLiteral("lathe.lcd"));
    // Saving sets the window's file path, and the title shows only the file name.
    EXPECT_EQ(f.windowFilePath(), file);
    EXPECT_EQ(shown(), QStringLiteral("lathe.lcd") + dash + program);

    Place(ekLED, {60, 20, 20, 20});
    EXPECT_EQ(shown(), QStringLiteral("lathe.lcd*") + dash + program);
    // Undoing back to the saved state removes the mark, and redo brings it back.
    ASSERT_TRUE(Run(f, f.acUndo));
    EXPECT_EQ(shown(), QStringLiteral("lathe.lcd") + dash + program) << "undone back to the file";
    ASSERT_TRUE(Run(f, f.acRedo));
    EXPECT_TRUE(f.isWindowModified());

    f.acExit->trigger();
    // The save question on exit names the saved file rather than "Untitled".
    EXPECT_EQ(questions, QStringList{QStringLiteral("Project \"lathe.lcd\" not saved. Save ?")});
}

} // namespace
