// The window on a small screen: how small it may be laid out, where a saved geometry opens, and the
// zoom that fits the screens into it, which the splash and power-fail screens follow.

#include "output/splash.h"
#include "test_ui_window.h"
#include "ui/screenview.h"
#include "ui/settingsfile.h"
#include "ui/splashpanel.h"
#include "ui/windowplace.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlace, FitWindowKeepsTheFrameOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QMargins frame(4, 30, 4, 4);
    struct Case
    {
        const char* What;
        QRect Window, Available, Expected;
    };
    const Case cases[] = {
        {"fits: left alone", {390, 128, 948, 692}, screen, {390, 128, 948, 692}},
        // The window that opened 1896 x 1384 at 200 % on a 1080p screen (960 x 540 logical).
        {"too large", {390, 128, 948, 692}, {0, 0, 960, 540}, {4, 0, 948, 506}},
        {"off to the right and below", {1800, 1000, 800, 600}, screen, {1112, 446, 800, 600}},
        {"above and left of it", {-500, -300, 800, 600}, screen, {0, 0, 800, 600}},
        {"a second screen to the right", {2000, 100, 800, 600}, {1920, 0, 1280, 1024}, {2000, 100, 800, 600}},
        {"on no screen a taskbar leaves free", {0, 0, 800, 600}, {0, 40, 1920, 1040}, {0, 40, 800, 600}},
        {"never below the least size", {0, 0, 100, 100}, screen, QRect(QPoint(0, 0), SmallestWindow)},
        {"a screen smaller than that",
         {0, 0, 948, 692},
         {0, 0, 600, 380},
         QRect(QPoint(0, 0), SmallestWindow)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWindow(c.Window, c.Available, frame), c.Expected) << c.What;
}

class SmallWindow : public WindowTest
{
  protected:
    void WriteWindow(QRect r)
    {
        const TSettingsFile ini(dir.filePath(QStringLiteral("designer.ini")));
        ini.WriteInteger(QStringLiteral("Window"), QStringLiteral("Left"), r.left());
        ini.WriteInteger(QStringLiteral("Window"), QStringLiteral("Top"), r.top());
        ini.WriteInteger(QStringLiteral("Window"), QStringLiteral("Width"), r.width());
        ini.WriteInteger(QStringLiteral("Window"), QStringLiteral("Height"), r.height());
    }
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// Nothing holds the window larger than a 1080p screen at 200 % gives it: the palette and the design
// area scroll, the tool bars fold their buttons.
TEST_F(SmallWindow, LaidOutAt960By540)
{
    TMForm& f = Make();
    f.show();
    Settle();
    const QSize least = f.minimumSizeHint().expandedTo(f.minimumSize());
    EXPECT_LE(least.width(), 960);
    EXPECT_LE(least.height(), 540);
    f.resize(960, 540);
    Settle();
    EXPECT_EQ(f.size(), QSize(960, 540));
    // The status line is still inside the window.
    QWidget* status = Find<QLabel>("Label2");
    EXPECT_TRUE(status->isVisible());
    EXPECT_LE(status->mapTo(&f, QPoint(0, status->height())).y(), f.height());
}

// A saved geometry larger than the screen, or off it, opens on it whole; one that fits is kept.
TEST_F(SmallWindow, ASavedGeometryIsBroughtOntoTheScreen)
{
    const QRect screen = Available();
    const QMargins frame = GuessedFrame();
    const QRect cases[] = {
        {-700, -400, 3000, 2000},
        {screen.right() - 50, screen.bottom() - 50, 700, 500},
    };
    for (const QRect& saved : cases) {
        SCOPED_TRACE(testing::Message()
                     << saved.x() << "," << saved.y() << " " << saved.width() << "x" << saved.height());
        WriteWindow(saved);
        TMForm& f = Make();
        // The frame's corner is the window's place; the frame goes round the client area.
        const QRect outer(f.pos(), f.size().grownBy(frame));
        EXPECT_TRUE(screen.contains(outer))
            << f.pos().x() << "," << f.pos().y() << " " << f.width() << "x" << f.height();
        EXPECT_GE(f.width(), SmallestWindow.width());
        form.reset();
    }
    const QRect fits(screen.left() + 20, screen.top() + 10, 640, 420);
    WriteWindow(fits);
    TMForm& f = Make();
    EXPECT_EQ(QRect(f.pos(), f.size()), fits);
}

TEST_F(SmallWindow, ZoomToFitAndTheSplashAndPowerFailScreensZoomToo)
{
    TMForm& f = Make();
    f.resize(1900, 1000);
    f.show();
    Settle();
    EXPECT_EQ(f.acZoomFit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    auto* scroll = Find<QScrollArea>("ScrollBox1");
    auto* canvas = Find<QWidget>("DesignCanvas");
    auto* splash = Find<TSplashPanel>("SplashPanel");
    ASSERT_TRUE(Run(f, f.acZoomOne) || f.ActiveScreen()->Zoom == 1);
    EXPECT_EQ(splash->size(), QSize(240, 320));
    EXPECT_EQ(f.PowerFailView()->size(), QSize(240, 320));

    ASSERT_TRUE(Run(f, f.acZoomFit));
    Settle();
    const int fit = f.ActiveScreen()->Zoom;
    EXPECT_GT(fit, 1);
    const QSize room = scroll->maximumViewportSize();
    EXPECT_LE(canvas->width(), room.width());
    EXPECT_LE(canvas->height(), room.height());
    // Every screen at the same zoom: the splash picture and the power-fail screen too.
    EXPECT_EQ(splash->size(), QSize(240, 320) * fit);
    EXPECT_EQ(f.PowerFailView()->size(), QSize(240, 320) * fit);
    EXPECT_EQ(f.PowerFail().Zoom, fit);
    // One step more and it would not fit.
    ASSERT_TRUE(Run(f, f.acZoomIn));
    Settle();
    EXPECT_TRUE(canvas->width() > room.width() || canvas->height() > room.height());

    // A smaller window fits a smaller zoom, down to 1.
    f.resize(700, 500);
    Settle();
    ASSERT_TRUE(Run(f, f.acZoomFit));
    EXPECT_EQ(f.ActiveScreen()->Zoom, 1);
}

// The power-fail screen's DRO, placed at zoom 1, keeps its panel place at every zoom.
TEST_F(SmallWindow, PowerFailElementsFollowTheZoom)
{
    TMForm& f = Make();
    f.show();
    ASSERT_TRUE(Run(f, f.acZoomOne) || f.ActiveScreen()->Zoom == 1);
    ASSERT_TRUE(Drop(f.PowerFailView(), ekDRO, {20, 30}));
    ASSERT_EQ(f.PowerFail().Count(), 1);
    TElement* dro = f.PowerFail().Item(0);
    const QRect panel(dro->PanelX, dro->PanelY, dro->PanelW, dro->PanelH);
    ASSERT_TRUE(Run(f, f.acZoomIn));
    ASSERT_TRUE(Run(f, f.acZoomIn));
    EXPECT_EQ(f.PowerFail().Zoom, 3);
    EXPECT_EQ(QPoint(dro->Left, dro->Top), panel.topLeft() * 3);
    EXPECT_EQ(dro->Height, panel.height() * 3);
    EXPECT_EQ(QRect(dro->PanelX, dro->PanelY, dro->PanelW, dro->PanelH), panel);
}

// At zoom 2 the splash picture and its clock fields are twice their panel size, and a drag moves a
// field by the panel pixels the pointer covered.
TEST_F(SmallWindow, TheSplashScreenIsEditedAtTheZoom)
{
    TMForm& f = Make();
    f.show();
    f.SetSplashPicture(testutil::SolidImage(240, 320, qRgb(0, 0, 255)), QString());
    QTest::mouseClick(Find<QCheckBox>("chTime"), Qt::LeftButton);
    ASSERT_TRUE(Run(f, f.acZoomIn) || f.ActiveScreen()->Zoom == 2);
    ASSERT_EQ(f.ActiveScreen()->Zoom, 2);
    auto* picture = Find<QLabel>("ImgSplash");
    EXPECT_EQ(picture->pixmap().size(), QSize(480, 640));
    QLabel* minutes = Find<QLabel>("ITM2");
    const QRect panel = QRect(f.Splash().FieldPosition(ClockField::Minutes), minutes->size() / 2);
    EXPECT_EQ(minutes->geometry(), QRect(panel.topLeft() * 2, panel.size() * 2));
    Mouse(minutes, QEvent::MouseButtonPress, {10, 10});
    Mouse(minutes, QEvent::MouseMove, {10 + 40, 10 + 20});
    Mouse(minutes, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(f.Splash().FieldPosition(ClockField::Minutes), panel.topLeft() + QPoint(20, 10));
    EXPECT_EQ(minutes->pos(), (panel.topLeft() + QPoint(20, 10)) * 2);
}

} // namespace
