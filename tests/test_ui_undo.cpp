#include "document/edits.h"
#include "document/tproject.h"
#include "model/editing.h"
#include "model/elementkind.h"
#include "model/placement.h"
#include "project/lcdfile.h"
#include "test_ui_window.h"
#include "ui/screenview.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QDockWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QUndoView>
#include <gtest/gtest.h>

namespace {

void Send(QWidget& view, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

// A press, a few pointer moves and the release on a screen view: what the stack records.
TEST(UndoView, ADragInTheViewIsOneStep)
{
    struct Case
    {
        const char* What;
        QPoint Press;
        QString Text;
        int RightEdge; // where the shape ends after the drag
    };
    // The shape is 65 x 20 at (40, 50): its middle moves it, its right edge resizes it.
    const Case cases[] = {
        {"move", {70, 60}, QStringLiteral("Move 1 element"), 40 + 65 + 20},
        {"resize", {40 + 63, 60}, QStringLiteral("Resize element"), 40 + 63 + 20},
    };
    for (const Case& c : cases) {
        TProject project;
        TLCD* screen = project.Screens().AddScreen(240, 320);
        screen->SetZoom(1);
        TElement* shape = Drop(*screen, TScreenRole::Work, ekShape, {40, 50});
        ASSERT_NE(shape, nullptr);
        project.SetModified(false);
        const struct
        {
            int Left, Width;
        } before{shape->Left, shape->Width};

        TScreenView view(screen);
        view.SetProject(&project);
        view.resize(240, 320);
        Send(view, QEvent::MouseButtonPress, c.Press, Qt::LeftButton);
        for (int step = 1; step <= 5; ++step)
            Send(view, QEvent::MouseMove, c.Press + QPoint(4 * step, 0), Qt::LeftButton);
        Send(view, QEvent::MouseButtonRelease, c.Press + QPoint(20, 0), Qt::NoButton);

        ASSERT_EQ(project.UndoStack().count(), 1) << c.What;
        EXPECT_EQ(project.UndoStack().undoText(), c.Text) << c.What;
        EXPECT_EQ(shape->Left + shape->Width, c.RightEdge) << c.What;
        EXPECT_TRUE(project.Modified()) << c.What;

        project.UndoStack().undo();
        EXPECT_EQ(shape->Left, before.Left) << c.What;
        EXPECT_EQ(shape->Width, before.Width) << c.What;
        EXPECT_FALSE(project.Modified()) << c.What;
    }
}

// The window's edits are steps of its project's stack; Edit > Undo names them and gives back the design
// and the controls that show it.
class WindowUndo : public WindowTest
{
  protected:
    QByteArray Bytes() const
    {
        TProject& p = form->Project();
        return ProjectBytes(p.Screens(), p.PowerFail(), p.GatherSplash());
    }
};

// The pages follow the document's screen signals, whoever makes the step: a screen added, moved and
// deleted by the document's operations and by undo gets, moves and loses its page, each page showing
// its own screen; Open and New make the pages again.
TEST_F(WindowUndo, PagesFollowTheDocumentsScreens)
{
    TMForm& f = Make();
    TProject& p = f.Project();
    auto pagesShowTheScreens = [&] {
        ASSERT_EQ(f.PageCount(), p.Screens().Count());
        for (int i = 0; i < f.PageCount(); ++i)
            EXPECT_EQ(f.Page(i)->SCR, p.Screens().Items(i)) << "page " << i;
    };
    TLCD* added = AddScreen(p);
    ASSERT_NE(added, nullptr);
    pagesShowTheScreens();
    EXPECT_EQ(f.ActivePageIndex(), 1);
    ASSERT_TRUE(MoveScreen(p, 1, 0));
    pagesShowTheScreens();
    EXPECT_EQ(f.Page(0)->SCR, added);
    p.UndoStack().undo();
    pagesShowTheScreens();
    ASSERT_TRUE(DeleteScreen(p, 0));
    pagesShowTheScreens();
    p.UndoStack().undo();
    pagesShowTheScreens();
    p.UndoStack().undo(); // the screen added goes
    pagesShowTheScreens();
    EXPECT_EQ(f.PageCount(), 1);
    p.UndoStack().redo();
    pagesShowTheScreens();
    EXPECT_EQ(f.PageCount(), 2);

    const QString file = dir.filePath(QStringLiteral("two.lcd"));
    p.Save(file);
    f.NewProject();
    pagesShowTheScreens();
    EXPECT_EQ(f.PageCount(), 1);
    ASSERT_TRUE(f.OpenProjectFile(file));
    pagesShowTheScreens();
    EXPECT_EQ(f.PageCount(), 2);
    EXPECT_FALSE(p.Modified());
}

TEST_F(WindowUndo, EditMenuUndoesTheWindowsEdits)
{
    TMForm& f = Make();
    form->show();
    EXPECT_EQ(f.acUndo->shortcut(), QKeySequence(QKeySequence::Undo));
    // Ctrl+Shift+Z and Ctrl+Y on every desktop, and every other key the desktop binds to Redo.
    const QList<QKeySequence> redoKeys = f.acRedo->shortcuts();
    EXPECT_TRUE(redoKeys.contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    EXPECT_TRUE(redoKeys.contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        EXPECT_TRUE(redoKeys.contains(key)) << key.toString().toStdString();
    auto* edit = f.menuBar()->findChild<QMenu*>(QStringLiteral("mnEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->actions().contains(f.acUndo));
    ASSERT_NE(f.UndoDock(), nullptr);
    EXPECT_TRUE(f.UndoDock()->isHidden());
    EXPECT_NE(f.UndoDock()->findChild<QUndoView*>(), nullptr);
    EXPECT_FALSE(f.Project().Modified());
    EXPECT_FALSE(f.acUndo->isEnabled());
    const QByteArray start = Bytes();

    struct Case
    {
        const char* What;
        std::function<void()> Edit;
        QString UndoText;
        std::function<bool()> Done;
    };
    auto* rgSize = f.findChild<TRadioGroup*>();
    ASSERT_NE(rgSize, nullptr);
    const Case cases[] = {
        {"drop",
         [&] {
             ASSERT_TRUE(Drop(View(0), ekLED, {30, 40}));
         },
         "Undo Drop element", [&] { return f.Page(0)->SCR->Count() == 1; }},
        {"delete", [&] { ASSERT_TRUE(Run(f, f.acDelElement)); }, "Undo Delete 1 element",
         [&] { return f.Page(0)->SCR->Count() == 0; }},
        {"add screen", [&] { ASSERT_TRUE(Run(f, f.acAddScreen)); }, "Undo Add screen",
         [&] { return f.PageCount() == 2; }},
        {"landscape", [&] { rgSize->SetItemIndex(1); }, "Undo Landscape",
         [&] { return f.ActiveScreen()->Landscape; }},
        {"delete screen", [&] { ASSERT_TRUE(Run(f, f.acDelScreen)); }, "Undo Delete screen",
         [&] { return f.PageCount() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const QByteArray before = Bytes();
        c.Edit();
        ASSERT_TRUE(c.Done());
        EXPECT_EQ(f.acUndo->text(), c.UndoText);
        const QByteArray after = Bytes();
        ASSERT_NE(after, before);
        ASSERT_TRUE(Run(f, f.acUndo));
        EXPECT_FALSE(c.Done());
        EXPECT_EQ(Bytes(), before);
        ASSERT_TRUE(Run(f, f.acRedo));
        EXPECT_TRUE(c.Done());
        EXPECT_EQ(Bytes(), after);
        // The layout switch shows the active screen's layout, whatever the step did.
        EXPECT_EQ(rgSize->ItemIndex(), f.ActiveScreen()->Landscape ? 1 : 0);
    }
    EXPECT_TRUE(f.Project().Modified());
    while (f.acUndo->isEnabled())
        f.acUndo->trigger();
    EXPECT_EQ(Bytes(), start);
    EXPECT_FALSE(f.Project().Modified()) << "undone back to what start-up showed";
}

// Both Redo keys redo when pressed in the window, as the key table in the user guide says.
TEST_F(WindowUndo, CtrlYAndCtrlShiftZRedo)
{
    TMForm& f = Make();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    TLCD& s = *f.Page(0)->SCR;
    for (const char* key : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Drop(View(0), ekLED, {30, 40}));
        const int count = s.Count();
        QTest::keySequence(&f, QKeySequence(QStringLiteral("Ctrl+Z")));
        Settle();
        ASSERT_EQ(s.Count(), count - 1);
        f.UpdateActions();
        QTest::keySequence(&f, QKeySequence(QString::fromLatin1(key)));
        Settle();
        EXPECT_EQ(s.Count(), count);
    }
}

// Undo and redo of a step on a screen that is not shown show that screen and select what the step
// changed, by the keys as a user presses them.
TEST_F(WindowUndo, UndoAndRedoShowTheScreenTheyChange)
{
    TMForm& f = Make();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(Run(f, f.acAddScreen));
    f.ShowPage(0);
    TLCD& first = *f.Page(0)->SCR;
    ASSERT_TRUE(Drop(View(0), ekLED, {30, 40}));
    ASSERT_TRUE(Drop(View(0), ekShape, {100, 150}));
    ASSERT_EQ(first.Count(), 2);
    TElement* led = first.Item(0);
    const QPoint ledAt(led->Left, led->Top);
    const QPoint middle = ledAt + QPoint(led->Width / 2, led->Height / 2);
    Mouse(View(0), QEvent::MouseButtonPress, middle);
    Mouse(View(0), QEvent::MouseMove, middle + QPoint(10, 0));
    Mouse(View(0), QEvent::MouseMove, middle + QPoint(20, 10));
    Mouse(View(0), QEvent::MouseButtonRelease, middle + QPoint(20, 10));
    const QPoint movedTo(led->Left, led->Top);
    ASSERT_NE(movedTo, ledAt);
    f.UpdateActions();
    ASSERT_EQ(f.acUndo->text(), QStringLiteral("Undo Move 1 element"));

    auto press = [&](const char* key) {
        f.ShowPage(1);
        ASSERT_EQ(f.ActivePageIndex(), 1);
        f.UpdateActions();
        QTest::keySequence(&f, QKeySequence(QString::fromLatin1(key)));
        Settle();
    };
    // The move taken back: the first screen is shown with the LED selected where it was.
    press("Ctrl+Z");
    EXPECT_EQ(f.ActivePageIndex(), 0);
    EXPECT_EQ(QPoint(led->Left, led->Top), ledAt);
    EXPECT_EQ(Selection(first), QList<TElement*>{led});
    // The shape's drop taken back: the first screen is shown without it.
    press("Ctrl+Z");
    EXPECT_EQ(f.ActivePageIndex(), 0);
    EXPECT_EQ(first.Count(), 1);
    // Dropped again: it comes back selected, alone.
    press("Ctrl+Shift+Z");
    EXPECT_EQ(f.ActivePageIndex(), 0);
    ASSERT_EQ(first.Count(), 2);
    EXPECT_EQ(Selection(first), QList<TElement*>{first.Item(1)});
    EXPECT_EQ(first.Item(1)->Kind, ekShape);
    // Moved again: the LED, not the shape, is the selection.
    press("Ctrl+Y");
    EXPECT_EQ(f.ActivePageIndex(), 0);
    EXPECT_EQ(QPoint(led->Left, led->Top), movedTo);
    EXPECT_EQ(Selection(first), QList<TElement*>{led});
    // A step on the screen shown leaves the pages alone too.
    f.UpdateActions();
    QTest::keySequence(&f, QKeySequence(QStringLiteral("Ctrl+Z")));
    Settle();
    EXPECT_EQ(f.ActivePageIndex(), 0);
}

} // namespace
