// The LED properties window: filling and writing back, the live update of its preview, the interval
// controls, and the blink preview on the active screen.

#include "base/urgb.h"
#include "dialogs/upropled.h"
#include "output/screenfiles.h"
#include "project/lcdfile.h"
#include "test_dialogs_support.h"
#include "widgets/colorbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

// Fixture for the LED window; the helpers act on its controls the way a user does.
class LedWindow : public DialogWindow
{
  protected:
    TPropLEDForm& Led() const { return *Dialogs().PropLEDForm; }
    // Chooses a mode in the drop-down list as the user does.
    void ChooseMode(int index)
    {
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice;
        // emitting it by hand lets the window react as to a user.
        Led().cxMode->setCurrentIndex(index);
        emit Led().cxMode->activated(index);
    }
    // A colour picked in a colour box as the user does.
    static void ChooseColor(TColorBox* box, const char* name)
    {
        const int index = box->findText(QString::fromLatin1(name));
        // A colour name the box lacks fails the test and leaves this helper early.
        ASSERT_GE(index, 0) << name;
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    TElement* PulsingLed(TLCD& screen, quint16 interval)
    {
        TElement* e = screen.AddElement(ekLED, 10, 10);
        e->LedMode = 1;
        e->BlinkInterval = interval;
        e->OnColor = 0x0000FF;
        e->OffColor = 0x00FF00;
        // BackColor and PenColor start at the off colour, green, so the first switch turns the LED
        // blue.
        e->BackColor = e->PenColor = e->OffColor;
        return e;
    }
};

TEST_F(LedWindow, IsFilledAndWrittenBack)
{
    TElement* e = Place(ekLED);
    e->OrderNo = 3;
    e->OnColor = 0x0000FF;
    e->OffColor = 0x808080;
    e->LedMode = 1;
    e->BlinkInterval = 250;
    user = [&](QDialog& d) {
        // Stored order 3 shows as 4; the typed 9 is stored as 8.
        EXPECT_EQ(Led().cxOrder->value(), 4);
        EXPECT_EQ(Led().cxOn->Color(), 0x0000FFu);
        EXPECT_EQ(Led().cxOff->Color(), 0x808080u);
        EXPECT_EQ(Led().cxMode->currentText(), QStringLiteral("Pulsing"));
        EXPECT_EQ(Led().cxInterval->value(), 250);
        EXPECT_TRUE(Led().cxInterval->isVisible());
        EXPECT_TRUE(Led().lbEx->isVisible());
        ChooseColor(Led().cxOff, "Black");
        ChooseMode(0);
        Retype(Led().cxOrder, QStringLiteral("9"));
        Ok(d);
    };
    Properties();
    // Black reaches BackColor as well as OffColor; the interval stays 250 though continuous mode
    // hides it.
    EXPECT_EQ(e->BackColor, 0x000000u);
    EXPECT_EQ(e->OffColor, 0x000000u);
    EXPECT_EQ(e->OnColor, 0x0000FFu);
    EXPECT_EQ(e->LedMode, 0);
    EXPECT_EQ(e->OrderNo, 8);
    EXPECT_EQ(e->BlinkInterval, 250);
    EXPECT_TRUE(Modified());
}

// A new LED is grey off and red lit everywhere: on the screen, in the window, in the project file
// and in the panel's element table.
TEST_F(LedWindow, ANewLedAgreesEverywhere)
{
    TElement* e = Place(ekLED, 30, 40);
    // Ten pixels in from the LED's corner the view shows the grey off colour.
    const QColor shown = View()->Image().pixelColor(e->Left + 10, e->Top + 10);
    EXPECT_EQ(shown, QColor(0x80, 0x80, 0x80));
    user = [&](QDialog& d) {
        EXPECT_EQ(Led().cxOff->Color(), 0x808080u);
        EXPECT_EQ(Led().cxOn->Color(), 0x0000FFu);
        Cancel(d);
    };
    Properties();

    const QString file = dir.filePath(QStringLiteral("led.lcd"));
    // Saved to a project file and loaded into a fresh list, the LED keeps its colours.
    SaveProject(file, form->List(), form->PowerFail(), form->GatherSplash());
    TLCDList list;
    TLCD powerFail;
    LoadProject(file, list, powerFail);
    const TElement& back = *list.Items(0)->Item(0);
    EXPECT_EQ(back.OffColor, 0x808080u);
    EXPECT_EQ(back.BackColor, 0x808080u);
    EXPECT_EQ(back.OnColor, 0x0000FFu);

    const QByteArray record = ElementTableRecord(*e);
    // Reads a 16-bit value from two bytes of the record, low byte first.
    auto u16 = [&record](int at) { return quint16(quint8(record[at]) | quint8(record[at + 1]) << 8); };
    EXPECT_EQ(u16(16), ColorTo16bit(0x0000FF)); // lit
    EXPECT_EQ(u16(18), ColorTo16bit(0x808080)); // off
}

TEST_F(LedWindow, IntervalControlsOnlyForPulsing)
{
    TElement* e = Place(ekLED);
    user = [&](QDialog& d) {
        // Two modes, picked from a fixed list; mode 0 hides the interval box and its label.
        EXPECT_EQ(Led().cxMode->count(), 2);
        EXPECT_EQ(Led().cxMode->itemText(0), QStringLiteral("Continuously"));
        EXPECT_FALSE(Led().cxMode->isEditable());
        EXPECT_FALSE(Led().cxInterval->isVisible());
        EXPECT_FALSE(Led().lbEx->isVisible());
        EXPECT_EQ(Led().lbEx->text(), QStringLiteral("Blink interval (ms)"));
        ChooseMode(1);
        EXPECT_TRUE(Led().cxInterval->isVisible());
        EXPECT_TRUE(Led().lbEx->isVisible());
        // Pulsing before OK: the window's preview takes the mode and blinks; the LED waits for OK.
        TElement* preview = Led().Previewed();
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview, e);
        EXPECT_EQ(preview->LedMode, 1);
        EXPECT_EQ(e->LedMode, 0);
        const TColor before = preview->BackColor;
        const QImage shown = Led().lbPreview->pixmap().toImage();
        // At most ten ticks, stopping at the first change of the preview's BackColor, so the check
        // does not rest on the exact tick.
        for (int t = 0; t < 10 && preview->BackColor == before; ++t)
            Led().BlinkTick();
        EXPECT_NE(preview->BackColor, before);
        EXPECT_NE(Led().lbPreview->pixmap().toImage(), shown) << "the preview shows the blink";
        EXPECT_EQ(e->BackColor, before);
        Cancel(d);
    };
    const TColor resting = e->BackColor;
    Properties();
    EXPECT_EQ(e->LedMode, 0) << "Cancel leaves the LED as it was";
    EXPECT_EQ(e->BackColor, resting);
    EXPECT_EQ(Led().Previewed(), nullptr) << "the window lets go of its copy";
}

TEST_F(LedWindow, IntervalIsSteppedNotTyped)
{
    TElement* e = Place(ekLED);
    e->LedMode = 1;
    e->BlinkInterval = 20;
    user = [&](QDialog& d) {
        QSpinBox* interval = Led().cxInterval;
        // The line edit is read-only, so the typed 999 leaves 20 and only steps change the value:
        // Down gives 10.
        EXPECT_TRUE(interval->findChild<QLineEdit*>()->isReadOnly());
        interval->setFocus();
        QTest::keyClicks(interval, QStringLiteral("999"));
        EXPECT_EQ(interval->value(), 20);
        QTest::keyClick(interval, Qt::Key_Down);
        EXPECT_EQ(interval->value(), 10);
        QTest::keyClick(interval, Qt::Key_Down);
        EXPECT_EQ(interval->value(), 10) << "never below 10";
        QTest::keyClick(interval, Qt::Key_PageUp);
        EXPECT_EQ(interval->value(), 110) << "large step 100";
        QTest::keyClick(interval, Qt::Key_Up);
        EXPECT_EQ(interval->value(), 120);
        EXPECT_EQ(Led().Previewed()->BlinkInterval, 120) << "each step is passed on to the preview at once";
        EXPECT_EQ(e->BlinkInterval, 20);
        Cancel(d);
    };
    Properties();
    EXPECT_EQ(e->BlinkInterval, 20) << "Cancel leaves the interval";
}

TEST_F(LedWindow, CancelPutsTheLedBackAsItWasOpened)
{
    TElement* e = Place(ekLED);
    e->OnColor = 0x0000FF;
    e->OffColor = 0x808080;
    e->BackColor = 0x808080;
    user = [&](QDialog& d) {
        ChooseColor(Led().cxOn, "Lime");
        EXPECT_EQ(Led().Previewed()->OnColor, 0x00FF00u) << "live in the preview while the window is open";
        EXPECT_EQ(e->OnColor, 0x0000FFu) << "the LED itself waits for OK";
        ChooseColor(Led().cxOff, "White");
        ChooseMode(1);
        // A hundred ticks give the preview time to blink before Cancel.
        for (int t = 0; t < 100; ++t)
            Led().BlinkTick();
        Retype(Led().cxOrder, QStringLiteral("12"));
        Cancel(d);
    };
    Properties();
    EXPECT_EQ(e->OnColor, 0x0000FFu);
    EXPECT_EQ(e->OffColor, 0x808080u);
    EXPECT_EQ(e->BackColor, 0x808080u);
    EXPECT_EQ(e->LedMode, 0);
    // OrderNo stays 0, though 12 was typed.
    EXPECT_EQ(e->OrderNo, 0);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(form->Project().UndoStack().count(), 0) << "no step";
}

TEST_F(LedWindow, LiveUpdateWithoutSelectionChangesNothing)
{
    TElement* e = Place(ekLED);
    user = [&](QDialog& d) {
        // Nothing is selected when the colour is chosen; after Cancel the LED is not Lime.
        Screen().SelectElement(nullptr);
        ChooseColor(Led().cxOn, "Lime");
        Cancel(d);
    };
    Properties();
    EXPECT_NE(e->OnColor, 0x00FF00u);
}

TEST_F(LedWindow, BlinkTimerRunsFromStartUp)
{
    // The blink timer, at 10 ms, already runs while the window is hidden: it does not wait for the
    // window to be shown.
    EXPECT_TRUE(Led().BlinkTimer->isActive());
    EXPECT_EQ(Led().BlinkTimer->interval(), 10);
    EXPECT_FALSE(Led().isVisible());
}

TEST_F(LedWindow, OnlyTheActiveScreenBlinksEachWithItsOwnCounter)
{
    TElement* first = PulsingLed(Screen(), 500);
    form->AddScreenPage();
    // AddScreenPage makes the new page active, so Screen() now returns the second screen.
    ASSERT_EQ(form->ActivePageIndex(), 1);
    TElement* second = PulsingLed(Screen(), 500);
    // Saved() clears the modified flag after the LEDs were added, so the last check sees only the
    // blinking.
    Saved();

    // 50 ticks of 10 ms make one interval of 500 ms.
    for (int t = 1; t <= 49; ++t)
        Led().BlinkTick();
    // After 49 ticks, 490 ms, the second LED still shows its off green; the 50th tick switches it
    // to blue.
    EXPECT_EQ(second->BackColor, 0x00FF00u);
    Led().BlinkTick();
    EXPECT_EQ(second->BackColor, 0x0000FFu);
    for (int t = 1; t <= 50; ++t)
        Led().BlinkTick();
    EXPECT_EQ(second->BackColor, 0x00FF00u);
    for (int t = 1; t <= 20; ++t)
        Led().BlinkTick();
    // The first LED, on the hidden page, got none of these 120 ticks.
    EXPECT_EQ(first->BackColor, 0x00FF00u);
    EXPECT_EQ(first->BlinkCounter, 0) << "the other screen's LED is left as it is";

    // After a page switch the first screen blinks, from its own counter; the second keeps its count.
    form->findChild<QTabWidget*>(QStringLiteral("PGscreen"))->setCurrentIndex(0);
    // The switch to tab 0 of PGscreen makes the first LED's screen the active one.
    ASSERT_EQ(form->ActiveScreen(), first->Screen);
    for (int t = 1; t <= 50; ++t)
        Led().BlinkTick();
    EXPECT_EQ(first->BackColor, 0x0000FFu);
    // 200 is the 20 ticks of 10 ms run since the second LED last switched, kept while its page was
    // hidden.
    EXPECT_EQ(second->BlinkCounter, 200);
    EXPECT_FALSE(Modified()) << "blinking is no change of the design";
}

} // namespace
