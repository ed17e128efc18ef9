/*
 * Checks that each design edit made through the project's command functions goes onto its undo
 * stack as exactly one step, and that undo and redo restore the design, the signals and the
 * modified flag. Every test builds a fresh TFixture, a saved project with two work screens, so the
 * stack starts empty and the saved state sits at its bottom. TSnapshot captures the file bytes
 * plus element data, screen looks, clock and animation, and FirstDifference names the first part
 * that differs. TRandomEditor drives hundreds of random edits of twenty kinds. The last test
 * undoes all of them back to the saved snapshot and redoes them to the edited one.
 */
#include "document/clipboard.h"
#include "document/edits.h"
#include "document/tproject.h"
#include "document/elementcopy.h"
#include "document/undo_elements.h"
#include "document/undo_screens.h"
#include "document/undocommands.h"
#include "gifwriter.h"
#include "model/align.h"
#include "model/editing.h"
#include "model/elementcommands.h"
#include "model/elementkind.h"
#include "model/placement.h"
#include "project/lcdfile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// Serialises the work screens, the power-fail screen and the splash as a saved file holds them.
// Two designs compare equal here exactly when they would save the same bytes.
QByteArray Bytes(const TProject& p)
{
    return ProjectBytes(p.Screens(), p.PowerFail(), p.GatherSplash());
}

// Everything undo must give back, beyond the file's bytes: every element's fields (pictures too) in
// stacking order, each screen's look, the clock and the animation.
struct TSnapshot
{
    QByteArray File;
    std::vector<std::vector<TElementData>> Elements;
    std::vector<TScreenLook> Looks;
    TSplash::TClockState Clock;
    TAnimation::TState Animation;

    // Walks the screens from PowerFailIndex through the last work screen and pushes one look and
    // one element list per screen, in that order. Element data is copied in stacking order, so a
    // reorder alone shows up as a difference.
    static TSnapshot Of(TProject& p)
    {
        TSnapshot s;
        s.File = Bytes(p);
        for (int i = TProject::PowerFailIndex; i < p.Screens().Count(); ++i) {
            const TLCD& screen = *p.ScreenAt(i);
            s.Looks.push_back(TScreenLook::Of(screen));
            s.Elements.emplace_back();
            for (const auto& e : screen.Elements())
                s.Elements.back().push_back(e->Data());
        }
        s.Clock = p.Splash().ClockState();
        s.Animation = p.Animation().State();
        return s;
    }

    // The first difference, empty when there is none.
    std::string Difference(const TSnapshot& o) const { return FirstDifference(o).toStdString(); }
    // Checks run broadest first: file bytes, then screen count, then each screen's look and
    // elements, then clock and animation. The first mismatch wins, and an empty string means
    // equal. Screen labels subtract one from the vector index, which matches the numbering the
    // signal test uses, where the power-fail screen is -1.
    QString FirstDifference(const TSnapshot& o) const
    {
        if (File != o.File)
            return QStringLiteral("file bytes");
        // Of pushes a look and an element list together, so equal look counts also make the two
        // Elements vectors safe to index pairwise below.
        if (Looks.size() != o.Looks.size())
            return QStringLiteral("screen count");
        for (size_t i = 0; i < Looks.size(); ++i) {
            if (!(Looks[i] == o.Looks[i]))
                return QStringLiteral("look of screen %1").arg(int(i) - 1);
            // The counts are compared before the loop, so the loop never reads past the shorter
            // list.
            if (Elements[i].size() != o.Elements[i].size())
                return QStringLiteral("element count of screen %1").arg(int(i) - 1);
            // Whatever SameDesign treats as equal counts as equal here, so fields it ignores never
            // produce a difference.
            for (size_t k = 0; k < Elements[i].size(); ++k)
                if (!SameDesign(Elements[i][k], o.Elements[i][k]))
                    return QStringLiteral("element %1 of screen %2").arg(k).arg(int(i) - 1);
        }
        if (!(Clock == o.Clock))
            return QStringLiteral("clock");
        if (!(Animation == o.Animation))
            return QStringLiteral("animation");
        return {};
    }
};

// A saved project of two work screens with a few elements, a clock and a power-fail DRO.
struct TFixture
{
    QTemporaryDir dir;
    TProject project;

    // Builds the design with direct screen calls and Drop, then saves. The stack is therefore
    // empty and the project unmodified when a test begins, and a test's first step sits right
    // above the saved state.
    TFixture()
    {
        // Set before any step is pushed. The random test needs at least 200 steps to stay on the
        // stack, and TheLimitKeepsTheLatestSteps sets its own limit of 3.
        project.SetUndoLimit(0);
        TLCD* a = project.Screens().AddScreen(240, 320);
        TLCD* b = project.Screens().AddScreen(240, 320);
        a->SetZoom(1);
        b->SetZoom(1);
        // Only screen b is landscape, so later checks of Landscape show which screen ended up
        // where after a delete or a move.
        b->SetLandscape(true);
        Drop(*a, TScreenRole::Work, ekDRO, {10, 20});
        Drop(*a, TScreenRole::Work, ekLED, {100, 20});
        Drop(*a, TScreenRole::Work, ekText, {10, 120});
        Drop(*b, TScreenRole::Work, ekBar, {30, 40});
        // The power-fail screen gets its own DRO, so deletes and other edits aimed at it have an
        // element to act on.
        Drop(project.PowerFail(), TScreenRole::PowerFail, ekDRO, {5, 6});
        project.Splash().SetClockShown(true);
        project.Save(dir.filePath("p.lcd"));
    }
    // Items indexes work screens only; the power-fail screen is reached through PowerFail().
    TLCD& Screen(int i) { return *project.Screens().Items(i); }
    QUndoStack& Stack() { return project.UndoStack(); }
};

TEST(Undo, DropDeleteAndOrderAreUndoneInPlace)
{
    // One table row per edit: its name for failure messages, the edit, the undo text it must
    // produce, and the checks that must hold once it is done or redone.
    struct Case
    {
        const char* What;
        std::function<void(TFixture&)> Edit;
        QString Text;
        std::function<void(TFixture&)> CheckDone;
    };
    const Case cases[] = {
        {"drop",
         [](TFixture& f) {
             ASSERT_NE(DropElement(f.project, f.Screen(0), ekShape, {50, 200}), nullptr);
         },
         "Drop element",
         [](TFixture& f) {
             ASSERT_EQ(f.Screen(0).Count(), 4);
             EXPECT_EQ(f.Screen(0).Item(3)->Kind, ekShape);
             EXPECT_EQ(f.Screen(0).Item(3)->Left, 50);
         }},
        {"delete two of three",
         [](TFixture& f) {
             // The items are passed out of stacking order, 2 before 0. Only the LED, which started
             // in the middle, is left.
             DeleteElements(f.project, f.Screen(0), {f.Screen(0).Item(2), f.Screen(0).Item(0)});
         },
         "Delete 2 elements",
         [](TFixture& f) {
             ASSERT_EQ(f.Screen(0).Count(), 1);
             EXPECT_EQ(f.Screen(0).Item(0)->Kind, ekLED);
         }},
        {"to front", [](TFixture& f) { BringToFront(f.project, *f.Screen(0).Item(0)); }, "Bring to front",
         [](TFixture& f) {
             // The DRO started at the back, index 0. Brought to the front, the order becomes LED,
             // Text, DRO.
             EXPECT_EQ(f.Screen(0).Item(0)->Kind, ekLED);
             EXPECT_EQ(f.Screen(0).Item(2)->Kind, ekDRO);
         }},
        {"to back", [](TFixture& f) { SendToBack(f.project, *f.Screen(0).Item(2)); }, "Send to back",
         [](TFixture& f) {
             // The text started on top, index 2. Sent to the back, the order becomes Text, DRO,
             // LED.
             EXPECT_EQ(f.Screen(0).Item(0)->Kind, ekText);
             EXPECT_EQ(f.Screen(0).Item(1)->Kind, ekDRO);
         }},
        {"delete screen", [](TFixture& f) { ASSERT_TRUE(DeleteScreen(f.project, 0)); }, "Delete screen",
         [](TFixture& f) {
             // Deleting screen 0 leaves only b, the landscape screen.
             ASSERT_EQ(f.project.Screens().Count(), 1);
             EXPECT_TRUE(f.Screen(0).Landscape);
         }},
        {"move screen", [](TFixture& f) { ASSERT_TRUE(MoveScreen(f.project, 1, 0)); }, "Move screen",
         [](TFixture& f) {
             // After b is moved to the front, the portrait screen a with its three elements comes
             // second.
             EXPECT_TRUE(f.Screen(0).Landscape);
             EXPECT_EQ(f.Screen(1).Count(), 3);
         }},
        {"add screen", [](TFixture& f) { ASSERT_NE(AddScreen(f.project), nullptr); }, "Add screen",
         [](TFixture& f) { ASSERT_EQ(f.project.Screens().Count(), 3); }},
        {"landscape",
         [](TFixture& f) {
             // The 240 x 320 screen, turned to landscape, must report a panel width of 320.
             ASSERT_TRUE(SetLayout(f.project, f.Screen(0), true));
         },
         "Landscape", [](TFixture& f) { EXPECT_EQ(f.Screen(0).PanelWidth, 320); }},
        {"picked colour",
         [](TFixture& f) {
             PickElementColor(f.project, *f.Screen(0).Item(0), 0x123456, true);
         },
         "Pick colour", [](TFixture& f) { EXPECT_EQ(f.Screen(0).Item(0)->BackColor, 0x123456u); }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture, so one case's steps and state never reach the next.
        TFixture f;
        // The before snapshot is taken at the saved state and the after snapshot after the checks
        // pass. Undo is compared with the first and redo with the second.
        const TSnapshot before = TSnapshot::Of(f.project);
        c.Edit(f);
        ASSERT_EQ(f.Stack().count(), 1) << c.What;
        EXPECT_EQ(f.Stack().undoText(), c.Text) << c.What;
        c.CheckDone(f);
        const TSnapshot after = TSnapshot::Of(f.project);
        EXPECT_TRUE(f.project.Modified()) << c.What;
        // Undo lands on the position that was saved, so Modified must clear as well as the
        // snapshot match.
        f.Stack().undo();
        EXPECT_EQ(TSnapshot::Of(f.project).Difference(before), "") << c.What;
        EXPECT_FALSE(f.project.Modified()) << c.What;
        f.Stack().redo();
        // The checks that held after the edit must hold again after redo, not only the snapshot
        // comparison.
        c.CheckDone(f);
        EXPECT_EQ(TSnapshot::Of(f.project).Difference(after), "") << c.What;
        EXPECT_TRUE(f.project.Modified()) << c.What;
    }
}

// Each step tells the views what it changed as it is made, and again as it is undone and redone:
// the signal of the change and its reverse, and DesignChanged with each.
TEST(Undo, StepsSendTheChangeTheyMake)
{
    using TSignals = QStringList;
    // Done lists the signals expected, in order, when the edit is made and again when it is
    // redone; Undone lists those expected on undo. Screen numbers are -1 for the power-fail
    // screen.
    struct Case
    {
        const char* What;
        std::function<void(TFixture&)> Edit;
        TSignals Done, Undone;
    };
    // With two work screens, a new screen lands at index 2. Deleting screen 0 is undone by
    // inserting at 0, and moving 1 to 0 is undone by moving 0 to 1.
    const Case cases[] = {
        {"drop", [](TFixture& f) { DropElement(f.project, f.Screen(1), ekLED, {100, 100}); },
         {"elements 1"}, {"elements 1"}},
        {"power-fail delete",
         [](TFixture& f) { DeleteElements(f.project, f.project.PowerFail(), {f.project.PowerFail().Item(0)}); },
         {"elements -1"}, {"elements -1"}},
        {"layout", [](TFixture& f) { SetLayout(f.project, f.Screen(0), true); },
         {"screen 0"}, {"screen 0"}},
        {"add screen", [](TFixture& f) { AddScreen(f.project); }, {"inserted 2"}, {"removed 2"}},
        {"delete screen", [](TFixture& f) { DeleteScreen(f.project, 0); }, {"removed 0"}, {"inserted 0"}},
        {"move screen", [](TFixture& f) { MoveScreen(f.project, 1, 0); }, {"moved 1 0"}, {"moved 0 1"}},
        {"clock", [](TFixture& f) { SetDigitWidth(f.project, 40); },
         {"splash"}, {"splash"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TFixture f;
        TSignals seen;
        int design = 0;
        // Each connected signal appends one line, so the list keeps both the order and the count
        // of emissions. DesignChanged is only counted, because each change must send it at least
        // once.
        QObject::connect(&f.project, &TProject::ElementsChanged, [&](int i) { seen << QStringLiteral("elements %1").arg(i); });
        QObject::connect(&f.project, &TProject::ScreenChanged, [&](int i) { seen << QStringLiteral("screen %1").arg(i); });
        QObject::connect(&f.project, &TProject::ScreenInserted, [&](int i) { seen << QStringLiteral("inserted %1").arg(i); });
        QObject::connect(&f.project, &TProject::ScreenRemoved, [&](int i) { seen << QStringLiteral("removed %1").arg(i); });
        QObject::connect(&f.project, &TProject::ScreenMoved,
                         [&](int from, int to) { seen << QStringLiteral("moved %1 %2").arg(from).arg(to); });
        QObject::connect(&f.project, &TProject::SplashChanged, [&] { seen << QStringLiteral("splash"); });
        QObject::connect(&f.project, &TProject::DesignChanged, [&] { ++design; });

        c.Edit(f);
        ASSERT_EQ(f.Stack().count(), 1);
        EXPECT_EQ(seen, c.Done);
        EXPECT_GE(design, 1);
        // Two undo/redo rounds check that a step sends the same signals every time it is replayed,
        // not only the first time.
        for (int round = 0; round < 2; ++round) {
            seen.clear();
            design = 0;
            f.Stack().undo();
            EXPECT_EQ(seen, c.Undone);
            EXPECT_GE(design, 1);
            seen.clear();
            f.Stack().redo();
            EXPECT_EQ(seen, c.Done);
        }
    }
}

// A step holds what it changes, not the screen it changes: one element's other fields for a change
// of one element of a full screen, and the geometry of the elements a move moves.
TEST(Undo, AStepHoldsOnlyWhatItChanges)
{
    TFixture f;
    TLCD& s = f.Screen(1);
    // Two hundred shapes make the screen large, so a step that copied the whole screen would
    // exceed the byte bounds below by far.
    for (int i = 0; i < 200; ++i)
        DropElement(f.project, s, ekShape, {i, i});
    // Clearing drops the 200 drop steps, so UndoStackBytes measures only the steps made next.
    f.Stack().clear();

    PickElementColor(f.project, *s.Item(5), 0x123456, true);
    ASSERT_EQ(f.Stack().count(), 1);
    // The bound allows the command object, one element's worth of stored fields and 64 bytes of
    // slack. A copy of all 201 elements on the screen would be many times larger.
    const qsizetype oneValue = qsizetype(sizeof(TElementChangeCommand) + sizeof(TPlacedElement)) + 64;
    EXPECT_LE(UndoStackBytes(f.Stack()), oneValue) << "one value of one element";
    f.Stack().undo();
    EXPECT_NE(s.Item(5)->BackColor, 0x123456u);
    EXPECT_LE(UndoStackBytes(f.Stack()), oneValue) << "undo swaps the value, it keeps no second one";
    f.Stack().redo();
    EXPECT_EQ(s.Item(5)->BackColor, 0x123456u);

    f.Stack().clear();
    // Moves items 7 and 9 by 3 pixels right and 0 down.
    ASSERT_TRUE(MoveElementsBy(f.project, s, {s.Item(7), s.Item(9)}, 3, 0, 0));
    // Two elements, each with a geometry before and after, make four geometries plus the command
    // itself.
    EXPECT_LE(UndoStackBytes(f.Stack()), qsizetype(sizeof(TGeometryCommand) + 4 * sizeof(TGeometry)))
        << "the geometry of the two elements moved, before and after";
}

// The revision names the design as the stack leaves it: an undo gives the earlier one back, a change
// outside the stack or a new step makes a new one.
TEST(Undo, TheRevisionFollowsTheStack)
{
    TFixture f;
    // Revisions are compared by value: undo must bring back the saved revision itself, not merely
    // a different one.
    const TProject::TRevision saved = f.project.Revision();
    DropElement(f.project, f.Screen(0), ekLED, {150, 150});
    const TProject::TRevision dropped = f.project.Revision();
    EXPECT_NE(dropped, saved);
    f.Stack().undo();
    EXPECT_EQ(f.project.Revision(), saved);
    f.Stack().redo();
    EXPECT_EQ(f.project.Revision(), dropped);
    f.Screen(0).AddElement(ekShape, 5, 5); // no step records it
    // The direct AddElement pushed no step, yet the revision must still change.
    EXPECT_NE(f.project.Revision(), dropped);
}

TEST(Undo, TheMovesOfOnePressAreOneStep)
{
    TFixture f;
    TLCD& s = f.Screen(0);
    // All three elements are in the group, so dragging the LED moves the DRO and the text with it.
    s.Group = {s.Item(0), s.Item(1), s.Item(2)};
    const QByteArray before = Bytes(f.project);

    TElement& led = *s.Item(1);
    // The grab point (8, 8) is in the LED's own coordinates.
    PressElement(led, {8, 8}, false, 0);
    // The same gesture number is passed to every drag step and to the release of this press.
    const int gesture = NextGesture();
    // Points are the element's own: each step is one pixel right and two down from the press.
    for (int step = 1; step <= 10; ++step)
        DragElementStep(f.project, led, {9, 10}, gesture);
    ReleaseElementStep(f.project, led, gesture);

    // Ten drag steps and a release must leave a single step on the stack.
    ASSERT_EQ(f.Stack().count(), 1);
    EXPECT_EQ(f.Stack().undoText(), QStringLiteral("Move 3 elements"));
    // Worked: ten steps of (+1, +2) take the DRO from (10, 20) to (20, 40).
    EXPECT_EQ(s.Item(0)->PanelX, 10 + 10);
    EXPECT_EQ(s.Item(0)->PanelY, 20 + 20);
    const QByteArray moved = Bytes(f.project);
    ASSERT_NE(moved, before);

    f.Stack().undo();
    // Undo must restore the saved bytes and the DRO's Left, and clear Modified because this is the
    // saved position.
    EXPECT_EQ(Bytes(f.project), before);
    EXPECT_EQ(s.Item(0)->Left, 10);
    EXPECT_FALSE(f.project.Modified());
    f.Stack().redo();
    EXPECT_EQ(Bytes(f.project), moved);

    // A press that ends where it began leaves no step behind.
    PressElement(led, {8, 8}, false, 0);
    // The first drag point is 12 right of the grab and moves the group 12 right. The second, in
    // the moved element's coordinates, is 12 left of the grab and moves it back, so the release
    // finds no net change.
    const int back = NextGesture();
    DragElementStep(f.project, led, {20, 8}, back);
    DragElementStep(f.project, led, {-4, 8}, back);
    ReleaseElementStep(f.project, led, back);
    // Still one step: the zero move pushed nothing, and the bytes are those of the redone move.
    EXPECT_EQ(f.Stack().count(), 1);
    EXPECT_EQ(Bytes(f.project), moved);
}

TEST(Undo, ModifiedFollowsTheSavedState)
{
    TFixture f;
    // Worked: the first drop (to true), the save (false), the undo (true) and the redo (false)
    // give four changes. The second drop finds Modified already true and adds none.
    QSignalSpy spy(&f.project, &TProject::ModifiedChanged);
    DropElement(f.project, f.Screen(0), ekShape, {1, 1});
    DropElement(f.project, f.Screen(0), ekShape, {2, 2});
    ASSERT_TRUE(f.project.Modified());
    f.project.Save(f.dir.filePath("q.lcd"));
    EXPECT_FALSE(f.project.Modified());

    f.Stack().undo();
    EXPECT_TRUE(f.project.Modified());
    f.Stack().redo();
    EXPECT_FALSE(f.project.Modified()) << "redone back to the saved state";
    EXPECT_EQ(spy.count(), 4);

    // A change no step records: the saved state is out of reach until the next save.
    f.Stack().undo();
    // MarkModified on an element changes the project outside the stack.
    f.Screen(0).Item(0)->MarkModified();
    f.Stack().redo();
    // Redo returns to the stack position that was saved, yet Modified must stay true.
    EXPECT_TRUE(f.project.Modified());

    // A step whose edit sets no flag of its own still leaves the saved state.
    f.project.Save(f.dir.filePath("q.lcd"));
    const QByteArray saved = Bytes(f.project);
    // The digit width is a splash setting, not an element field. The step alone must carry the
    // project away from, and back to, the saved state.
    SetDigitWidth(f.project, 40);
    ASSERT_NE(Bytes(f.project), saved);
    EXPECT_TRUE(f.project.Modified());
    f.Stack().undo();
    EXPECT_FALSE(f.project.Modified());

    f.project.Save(f.dir.filePath("q.lcd"));
    f.project.SetModified(true);
    f.Stack().undo();
    f.Stack().redo();
    EXPECT_TRUE(f.project.Modified()) << "SetModified(true) leaves the saved state";
}

TEST(Undo, TheLimitKeepsTheLatestSteps)
{
    TFixture f;
    // Limit 3 with five drops: the two oldest steps fall off, and the one right above the saved
    // state goes with them.
    f.project.SetUndoLimit(3);
    for (int i = 0; i < 5; ++i)
        DropElement(f.project, f.Screen(1), ekShape, {i, i});
    EXPECT_EQ(f.Stack().count(), 3);
    while (f.Stack().canUndo())
        f.Stack().undo();
    // Worked: screen 1 began with one bar. The first two drops can no longer be undone, so 1 + 2
    // elements remain.
    EXPECT_EQ(f.Screen(1).Count(), 1 + 2);
    // The saved position is no longer on the stack, so no amount of undoing can clear Modified.
    EXPECT_TRUE(f.project.Modified()) << "the saved state fell off the stack";
}

TEST(Undo, OpenAndNewEmptyTheStack)
{
    TFixture f;
    DropElement(f.project, f.Screen(0), ekShape, {1, 1});
    // Reopening the saved file must empty the stack and leave the project unmodified.
    f.project.Open(f.dir.filePath("p.lcd"));
    EXPECT_EQ(f.Stack().count(), 0);
    EXPECT_FALSE(f.project.Modified());
    DropElement(f.project, f.Screen(0), ekShape, {1, 1});
    // New also empties the stack; the test expects the new project to start as modified.
    f.project.New();
    EXPECT_EQ(f.Stack().count(), 0);
    EXPECT_TRUE(f.project.Modified());
}

// --- the random sequence -----------------------------------------------------------------------

class TRandomEditor
{
  public:
    // Holds the project by reference. The seed fixes the sequence of edits, and gif names the file
    // loaded when the animation is empty.
    TRandomEditor(TProject& project, unsigned seed, const QString& gif) : p_(project), rng_(seed), gif_(gif)
    {}

    // Both bounds are inclusive, as std::uniform_int_distribution takes them.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    TLCD& AnyScreen()
    {
        // The range starts at -1, so the power-fail screen is as likely to be picked as any work
        // screen.
        const int i = Int(-1, p_.Screens().Count() - 1);
        return *p_.ScreenAt(i);
    }

    // Returns nullptr for an empty screen; every caller checks before using the result.
    TElement* AnyElement(TLCD& s) { return s.Count() ? s.Item(Int(0, s.Count() - 1)) : nullptr; }

    // One edit of a kind picked at random; returns its name.
    const char* Edit()
    {
        TLCD& s = AnyScreen();
        // Twenty outcomes: drops, moves, properties and the last case each take more than one
        // value, and the default case is a zoom change that pushes no step.
        switch (Int(0, 19)) {
        case 0:
        case 1:
            // The kind is any value from ekDRO to ekClock, and the drop point is anywhere inside
            // the display area.
            DropElement(p_, s, Int(ekDRO, ekClock),
                        {Int(0, s.DisplayWidth - 1), Int(0, s.DisplayHeight - 1)});
            return "drop";
        case 2:
            if (TElement* e = AnyElement(s)) {
                QList<TElement*> doomed{e};
                // A coin decides whether a second pick, which may be the same element, joins the
                // list.
                if (TElement* other = AnyElement(s); other && Int(0, 1))
                    doomed.append(other);
                DeleteElements(p_, s, doomed);
            }
            return "delete";
        case 3:
        case 4:
            Drag(s, false);
            return "move";
        case 5:
            Drag(s, true);
            return "resize";
        case 6:
        case 7:
            if (TElement* e = AnyElement(s)) {
                // The edit is made on a copy and handed to ChangeElements, so the live element
                // changes only through the step.
                const TElementCopy copy(*e);
                ChangeField(*copy);
                ChangeElements(p_, s, {{e, copy.Data()}}, "Properties");
            }
            return "properties";
        case 8:
            // The second AnyElement cannot return null here, because the screen holds at least e.
            // It may return e itself.
            if (TElement* e = AnyElement(s); e)
                CopyElementProperties(p_, *e, *AnyElement(s));
            return "copy properties";
        case 9:
            if (TElement* e = AnyElement(s))
                Int(0, 1) ? BringToFront(p_, *e) : SendToBack(p_, *e);
            return "front/back";
        case 10:
            // Screens are added only while fewer than six exist. Otherwise, or when the coin says
            // so, a delete or a move between random indexes, which may be equal, is tried.
            if (p_.Screens().Count() < 6 && Int(0, 1))
                AddScreen(p_);
            else if (Int(0, 1))
                DeleteScreen(p_, Int(0, p_.Screens().Count() - 1));
            else
                MoveScreen(p_, Int(0, p_.Screens().Count() - 1), Int(0, p_.Screens().Count() - 1));
            return "add/delete/move screen";
        case 11:
            SetLayout(p_, s, !s.Landscape);
            return "layout";
        case 12:
            SetBackgroundColor(p_, s, TColor(Int(0, 0xFFFFFF)));
            return "background";
        case 13:
            ClockChange();
            return "clock";
        case 14:
            // One time in three the animation is cleared. Otherwise an empty animation is loaded
            // from gif, and a loaded one is dragged.
            if (Int(0, 2) == 0) {
                ClearAnimation(p_);
            } else if (p_.Animation().FrameCount() == 0) {
                LoadAnimation(p_, gif_);
            } else {
                // A drag shows its moves on the animation, and its release makes the step.
                const TAnimation::TState since = p_.Animation().State();
                p_.Animation().Drag({0, 0}, {Int(-20, 20), Int(-20, 20)}, p_.Splash().ScreenSize());
                // EndAnimationDrag receives the state captured before the drag together with the
                // dragged animation.
                EndAnimationDrag(p_, since);
            }
            return "animation";
        case 15:
            // Several elements, as Ctrl+click or a rubber band selects them.
            if (const QList<TElement*> some = Some(s); some.size() >= 2)
                AlignElements(p_, s, some, AlignCommands[Int(0, int(std::size(AlignCommands)) - 1)]);
            return "align";
        case 16:
            if (const QList<TElement*> some = Some(s); !some.isEmpty()) {
                const int gesture = NextGesture();
                // One to four moves share one gesture number, as repeated arrow-key presses would.
                for (int i = Int(1, 4); i > 0; --i)
                    MoveElementsBy(p_, s, some, Int(-5, 5), Int(-5, 5), gesture);
            }
            return "arrow keys";
        case 17:
            // Copy from any screen, paste on any; a duplicate, or a cut.
            if (const QList<TElement*> some = Some(s); !some.isEmpty()) {
                switch (Int(0, 2)) {
                case 0:
                    // The copy comes from s, but the paste target is drawn again, so it may be
                    // another work screen or the power-fail screen.
                    PasteBytes(p_, AnyScreen(), ElementsToBytes(s, some));
                    break;
                case 1:
                    DuplicateElements(p_, s, some);
                    break;
                default:
                    CutElements(p_, s, some);
                    break;
                }
            }
            return "clipboard";
        case 18:
            // A property window on several elements of one kind: what changed on one goes to all.
            if (TElement* e = AnyElement(s)) {
                // Each element of e's kind joins on a coin toss. removeAll and prepend then put e
                // first exactly once, which the loop below relies on when it skips the first
                // entry.
                QList<TElement*> same;
                for (const auto& other : s.Elements())
                    if (other->Kind == e->Kind && Int(0, 1))
                        same.append(other.get());
                same.removeAll(e);
                same.prepend(e);
                const TElementCopy edited(*e);
                ChangeField(*edited);
                QList<TElementEdit> edits{{e, edited.Data()}};
                for (TElement* other : same.mid(1)) {
                    const TElementCopy copy(*other);
                    // Each other element's copy is given e's data from before and after the edit.
                    ApplyChangedFields(*copy, e->Data(), edited.Data());
                    edits.append({other, copy.Data()});
                }
                ChangeElements(p_, s, edits, "Properties");
            }
            return "properties of several";
        default:
            // A view setting in between: no step, and undo must not mind it.
            p_.Screens().SetZoom(quint8(Int(1, 3)));
            return "zoom";
        }
    }

  private:
    // Up to four elements of the screen, none twice.
    QList<TElement*> Some(TLCD& s)
    {
        // One to four picks. Repeats are skipped, so the list can be shorter than the number of
        // picks.
        QList<TElement*> some;
        for (int i = Int(1, 4); i > 0; --i)
            if (TElement* e = AnyElement(s); e && !some.contains(e))
                some.append(e);
        return some;
    }

    void Drag(TLCD& s, bool resize)
    {
        TElement* e = AnyElement(s);
        if (!e)
            return;
        // Any group left over from an earlier edit is cleared, so a plain drag moves only e.
        s.Group.clear();
        if (!resize && Int(0, 1)) {
            // A rubber band first: the group moves.
            s.BandStart = {Int(0, s.DisplayWidth / 2), Int(0, s.DisplayHeight / 2)};
            // The band runs from the top-left quarter to the bottom-right quarter, so it may
            // enclose several elements or none. When it catches some, the drag starts on the first
            // of them.
            ReleaseScreen(
                s, {Int(s.DisplayWidth / 2, s.DisplayWidth), Int(s.DisplayHeight / 2, s.DisplayHeight)});
            if (!s.Group.isEmpty())
                e = s.Group.first();
        }
        // A resize grabs two pixels in from the right edge at mid-height, or x 0 for elements
        // narrower than 2. A move grabs the centre.
        const QPoint press =
            resize ? QPoint(qMax(0, e->Width - 2), e->Height / 2) : QPoint(e->Width / 2, e->Height / 2);
        PressElement(*e, press, false, 0);
        const int gesture = NextGesture();
        QPoint at = press;
        // One to six steps of up to 15 pixels each way, accumulated from the press point.
        for (int i = Int(1, 6); i > 0; --i) {
            at += QPoint(Int(-15, 15), Int(-15, 15));
            DragElementStep(p_, *e, at, gesture);
        }
        ReleaseElementStep(p_, *e, gesture);
        // Cleared again, so the group does not carry over into the next random edit.
        s.Group.clear();
    }

    void ChangeField(TElement& e)
    {
        // Eight groups of fields, each changed on the element passed in, which callers pass as a
        // copy.
        switch (Int(0, 7)) {
        case 0:
            e.TextColor = TColor(Int(0, 0xFFFFFF));
            break;
        case 1:
            e.BackColor = e.PenColor = TColor(Int(0, 0xFFFFFF));
            break;
        case 2:
            e.Value = float(Int(-1000, 1000)) / 8;
            e.MaxVal = quint16(Int(1, 1000));
            break;
        case 3:
            // Text goes to cell-text kinds and text elements; every other kind gets a format
            // string instead.
            if (IsCellText(e.Kind) || e.Kind == ekText)
                e.SetText(QByteArray(Int(1, 12), char('a' + Int(0, 25))));
            else
                e.Format = "%5.1f";
            break;
        case 4:
            e.SetScaleW(quint8(Int(1, 3)));
            e.SetScaleH(quint8(Int(1, 3)));
            break;
        case 5:
            e.FontSize = Int(6, 30);
            e.FontBold = !e.FontBold;
            e.UpdateSize();
            break;
        case 6:
            e.LedMode = quint8(Int(0, 2));
            e.BlinkInterval = quint16(Int(0, 2000));
            e.OnColor = TColor(Int(0, 0xFFFFFF));
            break;
        default:
            e.ShapeType = quint8(Int(0, 2));
            e.ShowAsAxis = quint8(Int(0, 1));
            e.AxisNum = quint8(Int(0, 5));
            e.YellowPct = quint8(Int(0, 100));
            break;
        }
        // Called for every group, after the fields are set.
        e.MarkModified();
    }

    void ClockChange()
    {
        TSplash& sp = p_.Splash();
        switch (Int(0, 4)) {
        case 0:
            SetClockShown(p_, !sp.ClockShown());
            break;
        case 1:
            SetClockTransparent(p_, !sp.ClockTransparent());
            break;
        case 2:
            SetClockDigitColor(p_, TColor(Int(0, 0xFFFFFF)));
            break;
        case 3:
            SetDigitWidth(p_, Int(10, 40));
            SetDigitHeight(p_, Int(10, 50));
            break;
        default: {
            const ClockField field = Int(0, 1) ? ClockField::Hours : ClockField::Minutes;
            // The clock state before the drag is passed to EndClockFieldDrag along with the
            // dragged field.
            const TSplash::TClockState since = sp.ClockState();
            sp.DragField(field, {0, 0}, {Int(-30, 30), Int(-30, 30)});
            EndClockFieldDrag(p_, since, field);
            break;
        }
        }
    }

    TProject& p_;
    // Seeded once in the constructor, so a seed gives one fixed sequence with a given standard
    // library.
    std::mt19937 rng_;
    QString gif_;
};

TEST(Undo, UndoingEverythingGivesBackTheSavedBytesAndRedoingGivesTheEdits)
{
    // One fixture serves all three seeds; each seed starts by reopening the saved file.
    TFixture f;
    const QString gif = f.dir.filePath("a.gif");
    // A 16 x 12 GIF of two solid frames, written to the temporary folder for the animation edits
    // to load.
    gifwriter::Gif g;
    g.Width = 16;
    g.Height = 12;
    g.GlobalMap = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
    g.Frames = {gifwriter::SolidFrame(0, 0, 16, 12, 0), gifwriter::SolidFrame(0, 0, 16, 12, 1)};
    ASSERT_TRUE(gifwriter::WriteGif(gif, g));

    for (unsigned seed : {1u, 2u, 3u}) {
        // Reopening resets the design and empties the stack, so each seed starts from the saved
        // state.
        f.project.Open(f.dir.filePath("p.lcd"));
        // Zoom goes back to 1 before every snapshot, so the zoom the random edits leave behind
        // never decides a comparison.
        f.project.Screens().SetZoom(1);
        const TSnapshot before = TSnapshot::Of(f.project);
        TRandomEditor editor(f.project, seed, gif);
        std::map<std::string, int> kinds;
        for (int i = 0; i < 500; ++i)
            ++kinds[editor.Edit()];
        f.project.Screens().SetZoom(1);
        const TSnapshot after = TSnapshot::Of(f.project);
        // At least 200 of the 500 edits must have made a step. The rest were zooms or picks that
        // found nothing to act on.
        ASSERT_GE(f.Stack().count(), 200) << "seed " << seed;
        // Every kind must come up more than five times. Worked: with 500 edits over twenty
        // outcomes, a kind with one outcome expects about 25.
        for (const auto& [kind, n] : kinds)
            EXPECT_GT(n, 5) << kind << ", seed " << seed;

        // Undoing everything under zoom 2 checks that undo does not depend on the view setting.
        f.project.Screens().SetZoom(2);
        while (f.Stack().canUndo())
            f.Stack().undo();
        f.project.Screens().SetZoom(1);
        EXPECT_EQ(TSnapshot::Of(f.project).Difference(before), "") << "seed " << seed;
        EXPECT_FALSE(f.project.Modified()) << "seed " << seed;

        while (f.Stack().canRedo())
            f.Stack().redo();
        EXPECT_EQ(TSnapshot::Of(f.project).Difference(after), "") << "seed " << seed;
        EXPECT_TRUE(f.project.Modified()) << "seed " << seed;
    }
}

} // namespace
