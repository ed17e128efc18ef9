/*
 * Checks TProject as one document, with most tests built on SavedProject: a two-screen project
 * with one element per screen and a power-fail DRO, saved once into a temporary folder. Changes
 * made through screens, elements, the power-fail screen, the splash and the animation must all
 * reach the single ModifiedChanged signal, which is raised only when the flag flips. Save must
 * clear the flag, and Open must restore exactly the saved bytes, while an Open that throws leaves
 * the name, flag and contents untouched. Open also applies the splash settings to a picture set
 * beforehand, and New shrinks the project to its first screen, emptied.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "base/terror.h"
#include "document/tproject.h"
#include "model/elementkind.h"
#include "model/placement.h"
#include "testutil.h"

namespace {

// A two-screen project with an element on each screen and a power-fail DRO, saved once.
struct SavedProject
{
    // Declared before the project, so the folder is made first and removed only after the project
    // is destroyed.
    QTemporaryDir dir;
    QString file;
    TProject project;

    SavedProject()
    {
        file = dir.filePath("p.lcd");
        TLCD* a = project.Screens().AddScreen(240, 320);
        TLCD* b = project.Screens().AddScreen(240, 320);
        // Only the second screen is landscape, so setting it back to portrait in the first test is
        // a real change.
        b->SetLandscape(true);
        Drop(*a, TScreenRole::Work, ekDRO, {10, 20});
        Drop(*b, TScreenRole::Work, ekText, {30, 40});
        Drop(project.PowerFail(), TScreenRole::PowerFail, ekDRO, {5, 6});
        // Saving leaves the project unmodified, the starting state that the tests assert.
        project.Save(file);
    }
};

TEST(Project, EveryKindOfChangeRaisesTheOneSignal)
{
    SavedProject p;
    TProject& project = p.project;
    ASSERT_FALSE(project.Modified());
    // Attached after the fixture's save, so only the changes made below are counted.
    QSignalSpy spy(&project, &TProject::ModifiedChanged);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"element on a work screen", [&] { project.Screens().Items(0)->Item(0)->MarkModified(); }},
        {"second work screen", [&] { project.Screens().Items(1)->SetLandscape(false); }},
        {"power-fail screen", [&] { project.PowerFail().MarkModified(); }},
        {"splash clock", [&] { project.Splash().SetClockShown(true); }},
        {"animation", [&] { project.Animation().Clear(); }},
        {"a page-level change", [&] { project.MarkModified(); }},
    };
    for (const auto& [what, change] : changes) {
        // Each change starts from a clean flag and an empty spy, so one emission shows that this
        // change alone raised it.
        project.SetModified(false);
        spy.clear();
        change();
        EXPECT_TRUE(project.Modified()) << what;
        ASSERT_EQ(spy.count(), 1) << what;
        EXPECT_TRUE(spy.at(0).at(0).toBool()) << what;
        // A second change of the same kind is no news.
        change();
        EXPECT_EQ(spy.count(), 1) << what;
    }
    // Clearing the flag is also a flip: it emits once more, this time with false.
    project.SetModified(false);
    EXPECT_FALSE(project.Modified());
    EXPECT_FALSE(spy.last().at(0).toBool());
}

TEST(Project, SaveMakesCleanAndOpenGivesTheSameBytes)
{
    SavedProject p;
    // Marks the project modified, so the save below has a flag to clear.
    p.project.Screens().Items(0)->Item(0)->MarkModified();
    ASSERT_TRUE(p.project.Modified());
    const QString other = p.dir.filePath("q.lcd");
    p.project.Save(other);
    EXPECT_FALSE(p.project.Modified());
    EXPECT_EQ(p.project.FileName(), other);

    TProject reopened;
    const TProject::TOpenResult r = reopened.Open(other);
    EXPECT_TRUE(r.Warnings.isEmpty());
    EXPECT_TRUE(r.AnimationError.isEmpty());
    EXPECT_FALSE(reopened.Modified());
    EXPECT_EQ(reopened.FileName(), other);
    EXPECT_EQ(reopened.Screens().Count(), 2);
    // Bytes built from the reopened screens, power-fail screen and splash equal the file, so Open
    // restored everything that Save wrote.
    EXPECT_EQ(ProjectBytes(reopened.Screens(), reopened.PowerFail(), reopened.GatherSplash()),
              testutil::ReadAll(other));
}

TEST(Project, ADamagedFileLeavesTheProjectAsItWas)
{
    SavedProject p;
    const QString broken = p.dir.filePath("broken.lcd");
    // Keeps only the first 600 bytes of a good file, so reading it fails partway through.
    testutil::WriteAll(broken, testutil::ReadAll(p.file).left(600));
    // Set so the test can show that the failed Open does not clear it.
    p.project.MarkModified();
    const QByteArray before = ProjectBytes(p.project.Screens(), p.project.PowerFail(), p.project.GatherSplash());
    EXPECT_THROW(p.project.Open(broken), TError);
    EXPECT_EQ(p.project.FileName(), p.file);
    EXPECT_TRUE(p.project.Modified());
    EXPECT_EQ(ProjectBytes(p.project.Screens(), p.project.PowerFail(), p.project.GatherSplash()), before);
}

TEST(Project, OpenTakesTheSplashSettingsAndPicksTheClockColour)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("clock.lcd");
    {
        TProject project;
        // A landscape 240 x 320 screen gives the splash its 320 x 240 size once the project is
        // opened.
        project.Screens().AddScreen(240, 320)->SetLandscape(true);
        project.Splash().SetClockShown(true);
        project.Splash().PlaceField(ClockField::Hours, {100, 50});
        project.Splash().SetClockTransparent(true);
        project.Save(file);
    }
    // The splash picture is a program setting: in place before the project is opened.
    QImage picture(320, 240, QImage::Format_RGB888);
    picture.fill(QColor(0, 0, 255));
    for (int x = 0; x < 320; ++x)
        picture.setPixelColor(x, 50 + 35, QColor(255, 0, 0)); // the row just below the hours field
    TProject project;
    project.Splash().SetPicture(picture);
    project.Open(file);
    EXPECT_EQ(project.Splash().ScreenSize(), QSize(320, 240));
    EXPECT_TRUE(project.Splash().ClockShown());
    EXPECT_TRUE(project.Splash().ClockTransparent());
    EXPECT_EQ(project.Splash().FieldPosition(ClockField::Hours), QPoint(100, 50));
    EXPECT_EQ(project.Splash().ClockBackColor(), 0x0000FFu); // red as 0x00BBGGRR
    // Picking the clock colour while opening does not mark the project modified.
    EXPECT_FALSE(project.Modified());
}

TEST(Project, NewKeepsOneEmptyScreenAndForgetsTheFile)
{
    SavedProject p;
    std::vector<TLCD*> removed;
    int resets = 0;
    QObject listening; // goes first, and its connections with it
    QObject::connect(&p.project.Screens(), &TLCDList::ScreenDestroying, &listening,
                     [&](TLCD* s) { removed.push_back(s); });
    QObject::connect(&p.project, &TProject::ScreensReset, &listening, [&] { ++resets; });
    TLCD* first = p.project.Screens().Items(0);
    TLCD* second = p.project.Screens().Items(1);
    // Changed on the screen that New keeps, to show that New resets it to white.
    p.project.Screens().Items(0)->BackgroundColor = 0x123456;
    p.project.New();
    EXPECT_EQ(removed, std::vector<TLCD*>{second});
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(p.project.Screens().Count(), 1);
    EXPECT_EQ(p.project.Screens().Items(0), first);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(first->BackgroundColor, 0xFFFFFFu);
    EXPECT_TRUE(p.project.FileName().isEmpty());
    // The emptied screen has its whole element budget free.
    EXPECT_EQ(Budget(*first), MaxElements);
}

} // namespace
