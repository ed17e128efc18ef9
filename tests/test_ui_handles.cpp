// Resize handles on the selected element, the tool tip of an element and the context menu of a
// screen's empty part.

#include "dialogs/uproperties.h"
#include "document/tproject.h"
#include "model/editing.h"
#include "model/placement.h"
#include "test_ui_window.h"
#include "ui/screenview.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void Send(QWidget& view, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), which, held, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

void DragFromTo(QWidget& view, QPoint from, QPoint to)
{
    Send(view, QEvent::MouseButtonPress, from);
    Send(view, QEvent::MouseMove, from + (to - from) / 2);
    Send(view, QEvent::MouseMove, to);
    Send(view, QEvent::MouseButtonRelease, to);
}

// A 20 x 20 LED at (40, 50) on a screen at zoom 1, in a view with the project.
struct LedOnScreen
{
    LedOnScreen()
    {
        screen = project.Screens().AddScreen(240, 320);
        screen->SetZoom(1);
        led = Drop(*screen, TScreenRole::Work, ekLED, {40, 50});
        view = std::make_unique<TScreenView>(screen);
        view->SetProject(&project);
    }
    QRect Geometry() const { return QRect(led->Left, led->Top, led->Width, led->Height); }
    TProject project;
    TLCD* screen = nullptr;
    TElement* led = nullptr;
    std::unique_ptr<TScreenView> view;
};

TEST(Handles, APressLowOnASmallElementMovesIt)
{
    LedOnScreen s;
    ASSERT_NE(s.led, nullptr);
    ASSERT_EQ(s.Geometry(), QRect(40, 50, 20, 20));
    // 16 pixels down, 10 across: once the band of the bottom edge, now the element's body.
    DragFromTo(*s.view, {50, 66}, {60, 86});
    EXPECT_EQ(s.Geometry(), QRect(50, 70, 20, 20));
    EXPECT_EQ(s.project.UndoStack().undoText(), QStringLiteral("Move 1 element"));
}

TEST(Handles, APressOnAHandleResizes)
{
    struct Case
    {
        const char* What;
        QPoint Press; // from the LED's top-left corner
        QPoint By;
        QRect After;
    };
    const Case cases[] = {
        // The right handle, past the edge, where no element is.
        {"right handle outside", {22, 10}, {15, 5}, {40, 50, 35, 20}},
        {"bottom handle outside", {10, 22}, {5, 10}, {40, 50, 20, 30}},
        // The part of a handle on the element.
        // On the element the edge goes to the pointer, as from the edge's band.
        {"right handle inside", {18, 12}, {10, 0}, {40, 50, 28, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        LedOnScreen s;
        s.screen->ShowGrid = false;
        // Handles only on the selected element: a press past the edge of one not selected is on the screen.
        const QPoint at = QPoint(40, 50) + c.Press;
        s.screen->SelectElement(nullptr);
        if (!QRect(40, 50, 20, 20).contains(at)) {
            DragFromTo(*s.view, at, at + c.By);
            EXPECT_EQ(s.Geometry(), QRect(40, 50, 20, 20));
        }
        s.screen->SelectElement(s.led);
        DragFromTo(*s.view, at, at + c.By);
        EXPECT_EQ(s.Geometry(), c.After);
        EXPECT_EQ(s.project.UndoStack().undoText(), QStringLiteral("Resize element"));
    }
}

// The handles are drawn at one size whatever the zoom; a selection of several shows its box.
TEST(Handles, DrawnOnTheSelectedElementOnly)
{
    LedOnScreen s;
    const QColor handleEdge(0x20, 0x20, 0x20);
    for (int zoom : {1, 3}) {
        SCOPED_TRACE(zoom);
        s.screen->SetZoom(quint8(zoom));
        s.view->SyncSize();
        // The right handle's outer edge: 3 pixels past the element's right edge.
        const QPoint edge(s.led->Left + s.led->Width + 3, s.led->Top + s.led->Height / 2);
        s.screen->SelectElement(nullptr);
        EXPECT_NE(s.view->grab().toImage().pixelColor(edge), handleEdge);
        s.screen->SelectElement(s.led);
        const QImage shown = s.view->grab().toImage();
        EXPECT_EQ(shown.pixelColor(edge), handleEdge);
        EXPECT_NE(shown.pixelColor(edge + QPoint(1, 0)), handleEdge);
    }
    TElement* other = Drop(*s.screen, TScreenRole::Work, ekLED, {150, 150});
    ASSERT_NE(other, nullptr);
    SetSelection(*s.screen, {s.led, other});
    const QImage shown = s.view->grab().toImage();
    const QPoint edge(s.led->Left + s.led->Width + 3, s.led->Top + s.led->Height / 2);
    EXPECT_NE(shown.pixelColor(edge), handleEdge);
    // The box two pixels round both, dashed: some of its top edge is drawn.
    int boxPixels = 0;
    for (int x = s.led->Left; x < other->Left + other->Width; ++x)
        boxPixels += shown.pixelColor(x, s.led->Top - 2) == QColor(0x20, 0x60, 0xD0);
    EXPECT_GT(boxPixels, 10);
}

TEST(Handles, ToolTipNamesKindOrderPlaceAndSize)
{
    LedOnScreen s;
    s.screen->SetZoom(2);
    const QString tip = TScreenView::ToolTip(*s.led);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("LED %1\n").arg(s.led->OrderNo + 1))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("40, 50  20 × 20 panel pixels"))) << tip.toStdString();
}

class ScreenMenu : public WindowTest
{
};

TEST_F(ScreenMenu, ARightPressOnTheEmptyScreenOffersItsCommands)
{
    TMForm& f = Make();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(Drop(View(0), ekLED, {10, 10}));
    auto* menu = f.findChild<QMenu*>(QStringLiteral("ppScreen"));
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            names << a->objectName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("acPaste"), QStringLiteral("acSelectAll"),
                                  QStringLiteral("acBackgroundColor"), QStringLiteral("acLoadBkg"),
                                  QStringLiteral("acUnLoadBkg")}));
    Send(*View(0), QEvent::MouseButtonPress, {200, 250}, Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    Send(*View(0), QEvent::MouseButtonRelease, {200, 250}, Qt::RightButton);
    // On an element it is the element's menu instead.
    Send(*View(0), QEvent::MouseButtonPress, {12, 12}, Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());
    if (QMenu* elementMenu = View(0)->ElementMenu())
        elementMenu->hide();
    Send(*View(0), QEvent::MouseButtonRelease, {12, 12}, Qt::RightButton);

    // The power-fail screen's menu: Paste and Select All act on it, and its picture is its background.
    auto* powerMenu = f.findChild<QMenu*>(QStringLiteral("ppPowerFail"));
    ASSERT_NE(powerMenu, nullptr);
    Send(*f.PowerFailView(), QEvent::MouseButtonPress, {120, 20}, Qt::RightButton);
    EXPECT_TRUE(powerMenu->isVisible());
    EXPECT_TRUE(powerMenu->actions().contains(f.acLoadPWR));
    EXPECT_EQ(f.EditedScreen(), &f.PowerFail());
    powerMenu->hide();
    Send(*f.PowerFailView(), QEvent::MouseButtonRelease, {120, 20}, Qt::RightButton);

    // Background colour... is the same step a double click on the screen makes.
    const TColor before = f.ActiveScreen()->BackgroundColor;
    f.PropDialogs()->Hooks.PickColor = [](TColor& color) {
        color = 0x302010;
        return true;
    };
    for (QAction* a : menu->actions())
        if (a->objectName() == QStringLiteral("acBackgroundColor"))
            a->trigger();
    EXPECT_NE(before, 0x302010u);
    EXPECT_EQ(f.ActiveScreen()->BackgroundColor, 0x302010u);
    EXPECT_EQ(f.Project().UndoStack().undoText(), QStringLiteral("Background colour"));
}

} // namespace
