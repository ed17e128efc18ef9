// The properties command: which window each kind gets, filling and writing back, Cancel, the image
// picture, the background colour and the power-fail DRO; the DRO, clock, free-text, shape and shift
// windows.

#include "base/codepage.h"
#include "dialogs/upropbar.h"
#include "dialogs/uproplbl.h"
#include "dialogs/upropled.h"
#include "dialogs/upropshiftpas.h"
#include "dialogs/upropshp.h"
#include "dialogs/uproptime.h"
#include "dialogs/uproptxt.h"
#include "test_dialogs_support.h"
#include "testutil.h"
#include "widgets/colorbox.h"
#include "widgets/radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <bit>

namespace {

// Adds no members of its own; every test works through what DialogWindow offers: Place to put an
// element on the screen, Properties to run the command, and the user callback that plays whoever
// answers the window, with shown, notices and errors recording what came up.
class PropertyCommand : public DialogWindow
{
};

TEST_F(PropertyCommand, EachKindGetsItsWindow)
{
    // One case per kind that has a window; ekImage is left out because an image gets a file dialog
    // and no window of its own.
    struct Case
    {
        quint8 Kind;
        QDialog* Window;
        const char* Title; // how the title begins
    };
    // ekStatus and ekClock both map to PropTimeForm, so two kinds share one window and only the
    // title tells them apart.
    const Case cases[] = {
        {ekDRO, Dialogs().PropTxtForm, "DRO: X:"},
        {ekLED, Dialogs().PropLEDForm, "LED: X:"},
        {ekBar, Dialogs().PropBarForm, "Bar: X:"},
        {ekShift, Dialogs().PropShiftForm, "Shift mark: X:"},
        {ekStatus, Dialogs().PropTimeForm, "Status line: X:"},
        {ekText, Dialogs().PropLblForm, "Text: X:"},
        {ekShape, Dialogs().PropShpForm, "Shape: X:"},
        {ekClock, Dialogs().PropTimeForm, "Clock: X:"},
    };
    for (const Case& c : cases) {
        // Cleared first so the freshly placed element is the only one and the command acts on it.
        Screen().Clear();
        Place(c.Kind);
        // Reset so that a window left over from the previous case cannot satisfy the check below.
        shownDialog = nullptr;
        // Cancel closes the window without writing back, so each case leaves the element as
        // placed.
        user = Cancel;
        Properties();
        EXPECT_EQ(shownDialog, c.Window) << "kind " << int(c.Kind);
        // Only the start of the title is compared, since the rest carries place and size, which
        // TitleNamesTheKindPlaceAndSize checks exactly.
        EXPECT_TRUE(c.Window->windowTitle().startsWith(QLatin1String(c.Title)))
            << c.Window->windowTitle().toStdString();
        EXPECT_FALSE(c.Window->isVisible());
    }
}

TEST_F(PropertyCommand, CommandNeedsASelection)
{
    Place(ekDRO);
    // With nothing selected the command must be greyed out; UpdateActions is what refreshes the
    // enabled state.
    Screen().SelectElement(nullptr);
    form->UpdateActions();
    EXPECT_FALSE(form->acShProp->isEnabled());
    // "Properties" of the element menu runs the command.
    Screen().SelectElement(Screen().Item(0));
    QMenu* menu = form->findChild<QMenu*>(QStringLiteral("ppElement"));
    ASSERT_NE(menu, nullptr);
    QAction* item = nullptr;
    // Matches by shown text, so the menu item must be labelled exactly "Properties"; if several
    // matched, the last one would be taken.
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Properties"))
            item = a;
    ASSERT_NE(item, nullptr);
    user = Cancel;
    // Refreshes the actions again now that an element is selected, so the menu item is enabled
    // before it is triggered.
    form->UpdateActions();
    item->trigger();
    EXPECT_EQ(shownDialog, Dialogs().PropTxtForm);
}

// Cancel writes nothing back and leaves the modified state as it was, whichever state that was.
TEST_F(PropertyCommand, CancelKeepsElementAndModifiedState)
{
    // Every kind with a window, each tried with both starting modified states, so Cancel must
    // neither set nor clear the flag.
    for (const quint8 kind : {ekDRO, ekLED, ekBar, ekShift, ekStatus, ekText, ekShape, ekClock}) {
        for (const bool wasModified : {false, true}) {
            Screen().Clear();
            TElement* e = Place(kind);
            form->List().SetModified(wasModified);
            const qint32 w = e->Width, h = e->Height;
            const TColor back = e->BackColor;
            // Each enabled, visible spin box is moved to its other end: a value at the minimum
            // goes to the maximum and anything else to the minimum. This guarantees every box
            // differs from its start, so a Cancel that wrote back would show up.
            user = [](QDialog& d) {
                // The user edits every spin box and colour box, then thinks better of it.
                for (QSpinBox* spin : d.findChildren<QSpinBox*>())
                    if (spin->isEnabled() && spin->isVisible())
                        spin->setValue(spin->value() == spin->minimum() ? spin->maximum() : spin->minimum());
                for (TColorBox* box : d.findChildren<TColorBox*>())
                    box->SetColor(0x123456);
                Cancel(d);
            };
            Properties();
            EXPECT_EQ(Modified(), wasModified) << "kind " << int(kind);
            // Screen().Modified is a separate flag from the list's; it must stay false even when
            // the list was already marked modified.
            EXPECT_EQ(Screen().Modified, false) << "kind " << int(kind);
            EXPECT_EQ(e->Width, w) << "kind " << int(kind);
            EXPECT_EQ(e->Height, h) << "kind " << int(kind);
            EXPECT_EQ(e->BackColor, back) << "kind " << int(kind);
        }
    }
}

// A window is titled with its element's kind, place and size in panel pixels.
TEST_F(PropertyCommand, TitleNamesTheKindPlaceAndSize)
{
    struct Case
    {
        quint8 Kind;
        const char* Name;
    };
    // Place takes screen pixels, and the title divides them by the zoom. At zoom 2, X:20 Y:30 is
    // titled X:10 Y:15.
    for (const Case c : {Case{ekLED, "LED"}, Case{ekShape, "Shape"}, Case{ekDRO, "DRO"}}) {
        TElement* e = Place(c.Kind, 20, 30);
        const int z = e->Zoom();
        QString title;
        user = [&](QDialog& d) {
            title = d.windowTitle();
            Cancel(d);
        };
        Properties();
        EXPECT_EQ(title, QStringLiteral("%1: X:%2 Y:%3 W:%4 H:%5")
                             .arg(QLatin1String(c.Name))
                             .arg(20 / z)
                             .arg(30 / z)
                             .arg(e->Width / z)
                             .arg(e->Height / z));
        // Cleared at the end of each case so the next Place starts on an empty screen.
        Screen().Clear();
    }
}

// OK with a change is one step; OK with none changes nothing and makes no step.
TEST_F(PropertyCommand, OkWithAChangeIsOneStep)
{
    TElement* e = Place(ekShift);
    // Marks the current state as saved, so that undoing back to it should clear Modified again.
    form->Project().SetModified(false); // the saved state, as undo can reach it
    // OK with nothing changed must push no undo step and leave the project unmodified.
    user = Ok;
    Properties();
    EXPECT_FALSE(Modified());
    EXPECT_EQ(form->Project().UndoStack().count(), 0);
    user = [&](QDialog& d) {
        // 15 is the shift mark's width when placed (RealModalLoopClosesWithTheButtonsOnly reads
        // the same value); 30 is a real change.
        Retype(Dialogs().PropShiftForm->cxW, QStringLiteral("30"));
        Ok(d);
    };
    Properties();
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(Screen().Modified);
    EXPECT_EQ(e->PanelW, 30);
    ASSERT_EQ(form->Project().UndoStack().count(), 1);
    EXPECT_EQ(form->Project().UndoStack().undoText(), QStringLiteral("Properties"));
    // A single undo restores the old width and returns to the saved state, which proves the whole
    // edit was one step.
    form->Project().UndoStack().undo();
    EXPECT_EQ(e->PanelW, 15);
    EXPECT_FALSE(Modified());
}

TEST_F(PropertyCommand, RealModalLoopClosesWithTheButtonsOnly)
{
    // The default window handling, with a real modal loop: the close box gives Cancel.
    TElement* e = Place(ekShift);
    // A separate TPropDialogs, not the fixture's Dialogs(), so EditProperties runs its own modal
    // loop rather than calling the test's user callback.
    TPropDialogs fresh(form.get(), [this] { return form->ActiveScreen(); });
    auto press = [](QDialog* d, const char* button) {
        // Queued with a zero delay so the press happens once the modal loop is running; done
        // directly, it would hit a window that is not open yet.
        QTimer::singleShot(0, d, [d, button] {
            // A null button stands for the close box. Button1 is OK and Button2 is Cancel, as
            // WindowsCarryTheirControls checks.
            if (button)
                QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
            else
                d->close();
        });
    };
    press(fresh.PropShiftForm, nullptr);
    EXPECT_FALSE(fresh.EditProperties(*e)) << "nothing given back after the close box";
    press(fresh.PropShiftForm, "Button1");
    // OK gives back the edited data; nothing was typed, so the width is still the placed 15.
    const std::optional<TElementData> edited = fresh.EditProperties(*e);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->PanelW, 15);
    press(fresh.PropShiftForm, "Button2");
    EXPECT_FALSE(fresh.EditProperties(*e));
}

// --- DRO ----------------------------------------------------------------------------------------

TEST_F(PropertyCommand, DroIsFilledFromTheElement)
{
    // A placed DRO starts with value 400.5278, format %.4f, background 0x80FF80 and text colour
    // 0x800000, which the other DRO tests rely on.
    TElement* e = Place(ekDRO);
    // The order spin box shows OrderNo plus one, so 4 is expected as 5. Writing back subtracts
    // one: 7 becomes 6, 300 becomes 299.
    e->OrderNo = 4;
    e->ScaleW = 2;
    e->ScaleH = 3;
    e->ShowAsAxis = 1;
    e->AxisColor = 0x00FF00;
    // AxisNum indexes the combo's items X, Y, Z, A, B, C, so 2 shows as "Z".
    e->AxisNum = 2;
    TPropTxtForm* d = Dialogs().PropTxtForm;
    user = [&](QDialog&) {
        EXPECT_EQ(d->cxVal->text(), QStringLiteral("400.5278"));
        EXPECT_EQ(d->cxText->text(), QStringLiteral("%.4f"));
        EXPECT_EQ(d->cxOrder->value(), 5);
        EXPECT_EQ(d->cxBkg->Color(), 0x80FF80u);
        EXPECT_EQ(d->cxFont->Color(), 0x800000u);
        EXPECT_EQ(d->cxdW->value(), 2);
        EXPECT_EQ(d->cxdH->value(), 3);
        EXPECT_TRUE(d->chAxis->isChecked());
        EXPECT_EQ(d->cxAxis->Color(), 0x00FF00u);
        EXPECT_EQ(d->cxAxisNum->currentText(), QStringLiteral("Z"));
        Cancel(*d);
    };
    // Reached by a double-click on the element, as the user does.
    DoubleClick(QPoint(e->Left + 2, e->Top + 2));
    EXPECT_EQ(shown, 1);
    // No notices means the value could be formatted with the element's format.
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(PropertyCommand, DroIsWrittenBack)
{
    TElement* e = Place(ekDRO);
    TPropTxtForm* d = Dialogs().PropTxtForm;
    user = [&](QDialog&) {
        // Selecting everything first makes the typed keys replace the old text rather than add to
        // it.
        d->cxVal->selectAll();
        QTest::keyClicks(d->cxVal, QStringLiteral("-12.25"));
        d->cxText->selectAll();
        QTest::keyClicks(d->cxText, QStringLiteral("X%7.2f"));
        d->cxBkg->SetColor(0x0000FF);
        d->cxFont->SetColor(0xFFFFFF);
        Retype(d->cxdW, QStringLiteral("2"));
        Retype(d->cxdH, QStringLiteral("3"));
        // Space on the focused check box toggles it from its default unchecked state, so
        // ShowAsAxis becomes 1.
        d->chAxis->setFocus();
        QTest::keyClick(d->chAxis, Qt::Key_Space);
        d->cxAxis->SetColor(0xFF0000);
        // Index 4 is "B".
        d->cxAxisNum->setCurrentIndex(4);
        Retype(d->cxOrder, QStringLiteral("7"));
        Ok(*d);
    };
    Properties();
    EXPECT_FLOAT_EQ(e->Value, -12.25f);
    EXPECT_EQ(e->Format, QByteArray("X%7.2f"));
    EXPECT_EQ(e->BackColor, 0x0000FFu);
    // For a DRO on the main screen the pen colour follows the background; the power-fail DRO test
    // shows the opposite.
    EXPECT_EQ(e->PenColor, 0x0000FFu);
    EXPECT_EQ(e->TextColor, 0xFFFFFFu);
    EXPECT_EQ(e->ScaleW, 2);
    EXPECT_EQ(e->ScaleH, 3);
    EXPECT_EQ(e->ShowAsAxis, 1);
    EXPECT_EQ(e->AxisColor, 0xFF0000u);
    EXPECT_EQ(e->AxisNum, 4);
    // The typed 7 is stored as 6, one less than shown.
    EXPECT_EQ(e->OrderNo, 6);
    // The drawn text follows format and value; the size follows the text and the scales.
    View()->Image();
    // "%7.2f" pads "-12.25" (6 characters) to 7, so the text is "X" followed by " -12.25", 8
    // characters. Width is then 8 characters × 8 px × ScaleW 2 = 128, and height is 14 × ScaleH 3
    // = 42.
    EXPECT_EQ(e->Text, QByteArray("X -12.25"));
    EXPECT_EQ(e->Width, 8 * 8 * 2);
    EXPECT_EQ(e->Height, 14 * 3);
    EXPECT_TRUE(Modified());
}

TEST_F(PropertyCommand, AxisTypedThatNamesNoItem)
{
    TElement* e = Place(ekDRO);
    TPropTxtForm* d = Dialogs().PropTxtForm;
    user = [&](QDialog&) {
        // The combo is editable, so text can be typed that matches no item.
        d->cxAxisNum->lineEdit()->selectAll();
        QTest::keyClicks(d->cxAxisNum->lineEdit(), QStringLiteral("Q"));
        Ok(*d);
    };
    Properties();
    // A name that matches no item is stored as index -1, which a one-byte field holds as 255.
    EXPECT_EQ(e->AxisNum, 255); // -1 in one byte
    user = [&](QDialog&) {
        // 255 indexes no item, so the reopened combo shows empty text.
        EXPECT_EQ(d->cxAxisNum->currentText(), QString());
        d->cxAxisNum->lineEdit()->selectAll();
        // Lower-case "b" still finds item "B" at index 4, so matching ignores case.
        QTest::keyClicks(d->cxAxisNum->lineEdit(), QStringLiteral("b"));
        Ok(*d);
    };
    Properties();
    EXPECT_EQ(e->AxisNum, 4);
    EXPECT_EQ(d->cxAxisNum->count(), 6) << "typing adds no items";
}

TEST_F(PropertyCommand, OrderRangeDependsOnTheScreen)
{
    TElement* work = Place(ekDRO);
    TPropTxtForm* d = Dialogs().PropTxtForm;
    // Reads the order spin box's limits each time, because they are set anew whenever the window
    // opens.
    auto range = [&] { return std::pair(d->cxOrder->minimum(), d->cxOrder->maximum()); };
    user = [&](QDialog&) {
        EXPECT_EQ(range(), std::pair(1, 20));
        // 25 is past the main screen's top of 20, so the spin box clamps it.
        Retype(d->cxOrder, QStringLiteral("25"));
        EXPECT_LE(d->cxOrder->value(), 20);
        Cancel(*d);
    };
    Properties();

    // A DRO on the power-fail screen gets the same window but a much wider order range.
    TElement* pf = form->PowerFail().AddElement(ekDRO, 10, 20);
    // A format and value that print cleanly, so no notice comes up while filling.
    pf->Format = "%3.0f";
    pf->Value = 0.0f;
    user = [&](QDialog&) {
        EXPECT_EQ(range(), std::pair(1, 999999));
        Cancel(*d);
    };
    QTest::mouseDClick(form->PowerFailView(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(pf->Left + 2, pf->Top + 2));
    EXPECT_EQ(shown, 2);

    // Back on the main screen the range returns to 1..20; nothing carries over from the power-fail
    // opening.
    Screen().SelectElement(work);
    user = [&](QDialog&) {
        EXPECT_EQ(range(), std::pair(1, 20));
        Cancel(*d);
    };
    Properties();
    EXPECT_EQ(shown, 3);
}

TEST_F(PropertyCommand, ValueThatIsNoNumberChangesNothing)
{
    // A comma decimal, letters, empty text, a value beyond float range, "nan" and two decimal
    // points must each be refused.
    for (const char* typed : {"1,5", "abc", "", "1e40", "nan", "1.5.2"}) {
        Screen().Clear();
        TElement* e = Place(ekDRO);
        errors.clear();
        TPropTxtForm* d = Dialogs().PropTxtForm;
        user = [&](QDialog&) {
            d->cxVal->selectAll();
            // Backspace after select-all really empties the box, so the "" case tests empty text.
            QTest::keyClick(d->cxVal, Qt::Key_Backspace);
            QTest::keyClicks(d->cxVal, QString::fromLatin1(typed));
            // The other edits are there to show that a bad value makes OK apply none of them.
            d->cxText->setText(QStringLiteral("%.1f"));
            d->cxBkg->SetColor(0x0000FF);
            Retype(d->cxdW, QStringLiteral("4"));
            Ok(*d);
        };
        Properties();
        // Exactly one error per attempt, worded with the typed text.
        ASSERT_EQ(errors.size(), 1) << "'" << typed << "'";
        EXPECT_EQ(errors[0],
                  QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromLatin1(typed)));
        EXPECT_FLOAT_EQ(e->Value, 400.5278f) << typed;
        EXPECT_EQ(e->Format, QByteArray("%.4f")) << typed;
        EXPECT_EQ(e->BackColor, 0x80FF80u) << typed;
        EXPECT_EQ(e->ScaleW, 1) << typed;
        EXPECT_FALSE(Modified()) << typed;
    }
}

TEST_F(PropertyCommand, ValueTextWhateverTheLocale)
{
    struct Case
    {
        float Value;
        const char* Shown;
    };
    const Case cases[] = {
        {400.5278f, "400.527802"},      {0.0f, "0.000000"},           {-1.5f, "-1.500000"},
        {1234567.5f, "1234567.500000"}, {1e20f, "1.00000002004e+20"},
    };
    // German uses a comma decimal; the expected texts all use a point, so formatting must ignore
    // the default locale.
    QLocale::setDefault(QLocale(QLocale::German)); // a comma country; the dialog must not care
    for (const Case& c : cases) {
        // Six decimals in fixed form. 1e20f is the only case that comes out in exponent form, with
        // 12 significant digits.
        const auto text = FixedText(c.Value, 6, 12);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, QString::fromLatin1(c.Shown));
        // What is shown must read back as the identical float, or OK without a change would alter
        // the value.
        EXPECT_EQ(ParseFloatText(*text), c.Value) << c.Shown; // what is shown reads back as the same float
    }
    QLocale::setDefault(QLocale::c());
    EXPECT_FALSE(FixedText(std::numeric_limits<float>::quiet_NaN(), 6, 12).has_value());
    // A thousands separator is refused, while surrounding spaces are accepted.
    EXPECT_FALSE(ParseFloatText(QStringLiteral("1,000.5")).has_value());
    EXPECT_EQ(ParseFloatText(QStringLiteral(" 2.5 ")), 2.5f);
}

TEST_F(PropertyCommand, ValueIsShownAsTheShortestTextThatReadsBack)
{
    struct Case
    {
        float Value;
        // A null Shown is used where the exact digits are not worth pinning down and only the
        // round trip matters.
        const char* Shown; // null: only the round trip is checked
    };
    const Case cases[] = {
        {400.5278f, "400.5278"},
        {123.45f, "123.45"},
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-1.5f, "-1.5"},
        {1234567.5f, "1234567.5"},
        {1e-7f, "0.0000001"},
        {16777217.0f, "16777216"}, // the float nearest to what was typed
        {1e20f, nullptr},
        {std::numeric_limits<float>::max(), nullptr},
        {std::numeric_limits<float>::denorm_min(), nullptr},
        {-std::numeric_limits<float>::min(), nullptr},
    };
    QLocale::setDefault(QLocale(QLocale::German)); // a comma country; the dialog must not care
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const auto text = ShortestText(c.Value);
        ASSERT_TRUE(text.has_value());
        if (c.Shown) {
            EXPECT_EQ(*text, QString::fromLatin1(c.Shown));
        }
        // Never exponent form, even for the largest float and the smallest denormal.
        EXPECT_FALSE(text->contains(u'e')) << text->toStdString();
        const auto back = ParseFloatText(*text);
        ASSERT_TRUE(back.has_value()) << text->toStdString();
        // Compared bit for bit, so even the sign of a tiny negative value or a denormal must
        // survive the round trip.
        EXPECT_EQ(std::bit_cast<quint32>(*back), std::bit_cast<quint32>(c.Value)) << text->toStdString();
    }
    QLocale::setDefault(QLocale::c());
    // NaN and infinity have no text at all.
    EXPECT_FALSE(ShortestText(std::numeric_limits<float>::quiet_NaN()).has_value());
    EXPECT_FALSE(ShortestText(std::numeric_limits<float>::infinity()).has_value());

    // The window shows it so.
    TElement* e = Place(ekDRO);
    e->Value = 123.45f;
    TPropTxtForm* d = Dialogs().PropTxtForm;
    user = [&](QDialog&) {
        EXPECT_EQ(d->cxVal->text(), QStringLiteral("123.45"));
        Ok(*d);
    };
    Properties();
    // "123.45" reads back to the same float, so OK without a change leaves the value exactly as it
    // was.
    EXPECT_EQ(e->Value, 123.45f) << "OK without a change keeps the value";
}

TEST_F(PropertyCommand, ValueThatCannotBeShownWarnsAndFillingGoesOn)
{
    TElement* e = Place(ekDRO);
    // Infinity cannot be shown as text, which is the case where filling must warn yet carry on.
    e->Value = std::numeric_limits<float>::infinity();
    SetActiveLanguage(LangRussian);
    TPropTxtForm* d = Dialogs().PropTxtForm;
    user = [&](QDialog&) {
        EXPECT_EQ(d->cxText->text(), QStringLiteral("%.4f")) << "filling went on";
        EXPECT_EQ(d->cxBkg->Color(), 0x80FF80u);
        Cancel(*d);
    };
    Properties();
    // The warning blames the element's format and is worded in the active language.
    EXPECT_EQ(notices, QStringList{QStringLiteral("Формат %.4f неверен !!")});
    SetActiveLanguage(LangEnglish);
    // Cleared so the English run is checked against only its own notice.
    notices.clear();
    Properties();
    EXPECT_EQ(notices, QStringList{QStringLiteral("Format %.4f is invalid !!")});
}

TEST_F(PropertyCommand, FormatBoxRefusesWhatTheDroCannotHold)
{
    TElement* e = Place(ekDRO);
    TPropTxtForm* d = Dialogs().PropTxtForm;
    user = [&](QDialog&) {
        d->cxText->selectAll();
        QTest::keyClicks(d->cxText, QStringLiteral("%.2f0123456789ABCDEF"));
        // The box stops at 10 characters: the first 10 of what was typed.
        EXPECT_EQ(d->cxText->text(), QStringLiteral("%.2f012345")) << "10 bytes at most: what the project file keeps";
        EXPECT_TRUE(d->Button1->isEnabled());
        // A format the DRO cannot print is shown at once, and OK is not offered for it.
        for (const char* bad : {"%d", "%s", "%n", "%f%f", "%*f", "none", "%"}) {
            d->cxText->selectAll();
            QTest::keyClicks(d->cxText, QString::fromLatin1(bad));
            EXPECT_TRUE(d->lbFormat->isVisible()) << bad;
            EXPECT_EQ(d->lbFormat->text(),
                      QStringLiteral("Format %1 is invalid !!").arg(QString::fromLatin1(bad)));
            EXPECT_FALSE(d->Button1->isEnabled()) << bad;
        }
        // The click on a disabled OK is ignored, so the window stays open.
        Ok(*d); // a disabled button does not close the window
        EXPECT_TRUE(d->isVisible());
        // An escaped percent after the conversion is allowed and hides the warning again.
        d->cxText->setText(QStringLiteral("%5.1f%%"));
        EXPECT_FALSE(d->lbFormat->isVisible());
        Ok(*d);
    };
    Properties();
    EXPECT_EQ(e->Format, QByteArray("%5.1f%%"));
}

TEST_F(PropertyCommand, PowerFailDroLeavesOutlineAndAxis)
{
    TElement* pf = form->PowerFail().AddElement(ekDRO, 10, 20);
    pf->Format = "%3.0f";
    pf->Value = 0.0f;
    // A pen colour unlike the background, to show that writing back leaves the pen alone for a
    // power-fail DRO.
    pf->PenColor = 0x010101;
    pf->AxisNum = 3;
    pf->ShowAsAxis = 0;
    // Sets the saved state, so the Modified check at the end can only be caused by this edit.
    Saved();
    TPropTxtForm* d = Dialogs().PropTxtForm;
    user = [&](QDialog&) {
        // With format %3.0f, the value 0 is shown as just "0", the shortest text that reads back.
        EXPECT_EQ(d->cxVal->text(), QStringLiteral("0"));
        d->cxVal->setText(QStringLiteral("12"));
        d->cxBkg->SetColor(0x00FF00);
        // The axis check box and axis index are set here but must not reach the element.
        d->chAxis->setChecked(true);
        d->cxAxisNum->setCurrentIndex(0);
        // 300 lies within the power-fail range, and it is stored one less, as 299.
        Retype(d->cxOrder, QStringLiteral("300"));
        Ok(*d);
    };
    // Outside the DRO a double-click on the power-fail screen does nothing.
    QTest::mouseDClick(form->PowerFailView(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    EXPECT_EQ(shown, 0);
    QTest::mouseDClick(form->PowerFailView(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(pf->Left + 2, pf->Top + 2));
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(pf->Value, 12.0f);
    EXPECT_EQ(pf->BackColor, 0x00FF00u);
    EXPECT_EQ(pf->PenColor, 0x010101u);
    EXPECT_EQ(pf->ShowAsAxis, 0);
    EXPECT_EQ(pf->AxisNum, 3);
    EXPECT_EQ(pf->OrderNo, 299);
    EXPECT_TRUE(form->Project().Modified());
}

// --- clock, free text, shape, shift ----------------------------------------------------------------

TEST_F(PropertyCommand, ClockWindowForClocksAndTheStatusString)
{
    TPropTimeForm* d = Dialogs().PropTimeForm;
    // Each kind is paired with whether its dW spin box is enabled: a clock can be stretched in
    // width, the status line cannot.
    for (const auto& [kind, dwEnabled] : {std::pair(ekClock, true), std::pair(ekStatus, false)}) {
        Screen().Clear();
        TElement* e = Place(kind);
        // A distinctive pen colour, to show that this window never writes the pen.
        e->PenColor = 0x010101;
        // The text length is taken before the edit, because the width is derived from it.
        const int chars = int(e->Text.size());
        // dwEnabled is copied into the lambda by an init-capture.
        user = [&, dwEnabled = dwEnabled](QDialog&) {
            EXPECT_EQ(d->cxdW->isEnabled(), dwEnabled);
            EXPECT_EQ(d->cxBkg->Color(), e->BackColor);
            EXPECT_EQ(d->cxFont->Color(), e->TextColor);
            d->cxBkg->SetColor(0x00FFFF);
            d->cxFont->SetColor(0x000000);
            if (dwEnabled)
                Retype(d->cxdW, QStringLiteral("2"));
            Retype(d->cxdH, QStringLiteral("2"));
            Ok(*d);
        };
        Properties();
        EXPECT_EQ(e->BackColor, 0x00FFFFu);
        EXPECT_EQ(e->PenColor, 0x010101u);
        EXPECT_EQ(e->TextColor, 0x000000u);
        EXPECT_EQ(e->ScaleW, dwEnabled ? 2 : 1);
        EXPECT_EQ(e->ScaleH, 2);
        // Width is characters × 8 px × ScaleW; for example, 8 characters at ScaleW 2 give 128.
        // Height is 14 × ScaleH 2 = 28.
        EXPECT_EQ(e->Width, chars * 8 * e->ScaleW);
        EXPECT_EQ(e->Height, 28);
    }
}

TEST_F(PropertyCommand, FreeTextWithItsFont)
{
    TElement* e = Place(ekText);
    TPropLblForm* d = Dialogs().PropLblForm;
    // The font dialog offers face, style and size only.
    for (QCheckBox* effect : d->FontDialog->findChildren<QCheckBox*>())
        EXPECT_FALSE(effect->isVisibleTo(d->FontDialog)) << effect->text().toStdString();
    QFont offered;
    // Replaces the real font dialog. It receives the held font to start from, and returning true
    // accepts the new one.
    d->PickFont = [&](QFont& font) {
        offered = font;
        font = QFont(QStringLiteral("Courier New"));
        font.setPointSize(14);
        font.setBold(true);
        font.setUnderline(true);
        return true;
    };
    user = [&](QDialog&) {
        EXPECT_EQ(d->cxText->text(), QStringLiteral("Text"));
        // Button3 opens the font choice, handing over the element's font: Times New Roman at 10
        // points.
        QTest::mouseClick(d->Button3, Qt::LeftButton);
        EXPECT_EQ(offered.family(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(offered.pointSize(), 10);
        Cancel(*d);
    };
    // Cancel drops the font chosen in the window along with everything else.
    Properties();
    EXPECT_EQ(e->FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(e->FontSize, 10);
    EXPECT_FALSE(e->FontBold);

    user = [&](QDialog&) {
        d->cxText->setText(QStringLiteral("Привет")); // typed through the platform's input method
        d->cxColor->SetColor(0x0000FF);
        d->cxBkg->SetColor(0xFFFFFF);
        QTest::mouseClick(d->Button3, Qt::LeftButton);
        Ok(*d);
    };
    Properties();
    // The element holds the text converted to the panel's code page, not as Unicode.
    EXPECT_EQ(e->Text, ToCodePage(u"Привет"));
    EXPECT_EQ(e->TextColor, 0x0000FFu);
    EXPECT_EQ(e->BackColor, 0xFFFFFFu);
    // Compared through QFont, so the check follows whatever family name QFont reports for the
    // requested face.
    EXPECT_EQ(e->FontName, QFont(QStringLiteral("Courier New")).family());
    EXPECT_EQ(e->FontSize, 14);
    EXPECT_TRUE(e->FontBold);
    EXPECT_FALSE(e->FontItalic);
    // The size follows the new text in the new font.
    const QFontMetrics metrics(e->TextFont(1));
    // PanelW is the text's advance in the element's font at zoom 1, and Width is that multiplied
    // by the screen's zoom.
    EXPECT_EQ(e->PanelW, metrics.horizontalAdvance(QStringLiteral("Привет")));
    EXPECT_EQ(e->Width, e->PanelW * Screen().Zoom);
}

// Characters outside the panel's code page: the window says so as they are typed, the element gets
// '?' for them (what the panel will show) and keeps the text as typed for the next opening.
TEST_F(PropertyCommand, CharactersThePanelCannotShowAreNamedAsTheyAreTyped)
{
    struct Case
    {
        quint8 kind;
        const char* typed;
        // An empty note means the warning label must stay hidden.
        const char* note; // empty: hidden
        const char* stored;
    };
    const Case cases[] = {
        {ekText, "Привет", "", "Привет"},
        {ekText, "Ток \xE2\x9C\x93 \xE2\x9C\x93 \xE2\x98\xBA",
         "The panel cannot show: \xE2\x9C\x93\xE2\x98\xBA (they become \"?\")", "Ток ? ? ?"},
        {ekDRO, "%.1f\xC2\xB0", "", "%.1f\xC2\xB0"}, // the degree sign is in the code page
        {ekDRO, "%.1f\xE2\x84\x83", "The panel cannot show: \xE2\x84\x83 (they become \"?\")", "%.1f?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Screen().Clear();
        TElement* e = Place(c.kind);
        // The free-text window edits Text and the DRO window edits Format; each has its own box
        // and warning label.
        QLineEdit* box = c.kind == ekText ? Dialogs().PropLblForm->cxText : Dialogs().PropTxtForm->cxText;
        QLabel* note = c.kind == ekText ? Dialogs().PropLblForm->lbChars : Dialogs().PropTxtForm->lbChars;
        const QString typed = QString::fromUtf8(c.typed);
        user = [&](QDialog& d) {
            EXPECT_FALSE(note->isVisible());
            box->selectAll();
            box->insert(typed); // typed through the platform's input method
            // The label shows as soon as the text is inserted, before OK is pressed.
            EXPECT_EQ(note->isVisible(), *c.note != 0);
            if (*c.note) {
                EXPECT_EQ(note->text(), QString::fromUtf8(c.note));
            }
            Ok(d);
        };
        Properties();
        const QByteArray& field = c.kind == ekText ? e->Text : e->Format;
        EXPECT_EQ(field, ToCodePage(QString::fromUtf8(c.stored)));
        // LostText gives back the typed text only when characters were lost, and is empty
        // otherwise.
        EXPECT_EQ(e->LostText(), *c.note ? typed : QString());

        // Opened again, the window shows the text as typed and says so again.
        user = [&](QDialog& d) {
            EXPECT_EQ(box->text(), typed);
            EXPECT_EQ(note->isVisible(), *c.note != 0);
            Cancel(d);
        };
        Properties();
    }
    // Once something else is written into the field, the typed text no longer belongs to it.
    TElement* e = Place(ekText);
    // Sets the typed text directly, then a field value standing for it after conversion.
    e->TypedText = QStringLiteral("\u2713");
    e->SetText("?");
    EXPECT_EQ(e->LostText(), QStringLiteral("\u2713"));
    // Writing a different text breaks the link, so nothing is reported as lost any more.
    e->SetText("other");
    EXPECT_EQ(e->LostText(), QString());
}

TEST_F(PropertyCommand, FontDialogCancelledKeepsTheHeldFont)
{
    TElement* e = Place(ekText);
    TPropLblForm* d = Dialogs().PropLblForm;
    // Changes the font but reports the dialog as cancelled, so the held font must stay as it was.
    d->PickFont = [](QFont& font) {
        font = QFont(QStringLiteral("Courier New"));
        return false;
    };
    user = [&](QDialog&) {
        QTest::mouseClick(d->Button3, Qt::LeftButton);
        EXPECT_EQ(d->HeldFont().family(), QFont(QStringLiteral("Times New Roman")).family());
        Ok(*d);
    };
    Properties();
    // OK still writes back the unchanged font: Times New Roman at 10 points.
    EXPECT_EQ(e->FontName, QFont(QStringLiteral("Times New Roman")).family());
    EXPECT_EQ(e->FontSize, 10);
}

TEST_F(PropertyCommand, ShapeAndShiftKeepTheirSizeAtZoom)
{
    struct Case
    {
        quint8 Kind;
        int Zoom, PanelW, PanelH;
    };
    // Zoom 3 turns a 40×20 shape into 120×60 screen pixels; zoom 2 turns a 15×15 shift mark into
    // 30×30.
    for (const Case& c : {Case{ekShape, 3, 40, 20}, Case{ekShift, 2, 15, 15}}) {
        Screen().Clear();
        form->List().SetZoom(quint8(c.Zoom));
        TElement* e = Place(c.Kind);
        e->PanelW = c.PanelW;
        e->PanelH = c.PanelH;
        e->ApplyZoom();
        ASSERT_EQ(e->Width, c.PanelW * c.Zoom);
        QDialog* d =
            c.Kind == ekShape ? static_cast<QDialog*>(Dialogs().PropShpForm) : Dialogs().PropShiftForm;
        user = [&](QDialog&) {
            // The spin boxes show panel units, not screen pixels.
            EXPECT_EQ(Child<QSpinBox>(*d, "cxW")->value(), c.PanelW);
            EXPECT_EQ(Child<QSpinBox>(*d, "cxH")->value(), c.PanelH);
            Ok(*d);
        };
        Properties();
        // OK with no change must keep the size exact, with no drift from converting between zoomed
        // and panel units.
        EXPECT_EQ(e->Width, c.PanelW * c.Zoom);
        EXPECT_EQ(e->Height, c.PanelH * c.Zoom);
        EXPECT_EQ(e->PanelW, c.PanelW);
        EXPECT_EQ(e->PanelH, c.PanelH);
    }
}

TEST_F(PropertyCommand, ShapeIsWrittenBack)
{
    form->List().SetZoom(2);
    TElement* e = Place(ekShape);
    TPropShpForm* d = Dialogs().PropShpForm;
    const QStringList items = {QStringLiteral("Rectangle"),       QStringLiteral("Square"),
                               QStringLiteral("Round rectangle"), QStringLiteral("Round square"),
                               QStringLiteral("Ellipse"),         QStringLiteral("Circle")};
    user = [&](QDialog&) {
        // The group box title includes a leading and a trailing space.
        EXPECT_EQ(d->rgShape->title(), QStringLiteral(" Shape "));
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(d->rgShape->Button(i)->text(), items[i]);
        EXPECT_EQ(d->rgShape->ItemIndex(), 0);
        // Button 4 is "Ellipse", stored as stEllipse.
        QTest::mouseClick(d->rgShape->Button(4), Qt::LeftButton);
        d->cxBkg->SetColor(0x00FF00);
        d->cxPen->SetColor(0x0000FF);
        Retype(d->cxW, QStringLiteral("33"));
        Retype(d->cxH, QStringLiteral("11"));
        Ok(*d);
    };
    Properties();
    EXPECT_EQ(e->ShapeType, stEllipse);
    EXPECT_EQ(e->BackColor, 0x00FF00u);
    EXPECT_EQ(e->PenColor, 0x0000FFu);
    // At zoom 2, 33×11 panel units become 66×22 screen pixels.
    EXPECT_EQ(e->Width, 66);
    EXPECT_EQ(e->Height, 22);
    EXPECT_EQ(e->PanelW, 33);
    EXPECT_EQ(e->PanelH, 11);
}

// --- image, background ----------------------------------------------------------------------------

TEST_F(PropertyCommand, ImageTakesThePictureAtTheZoom)
{
    form->List().SetZoom(2);
    TElement* e = Place(ekImage);
    const QString file = dir.filePath(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(testutil::SolidImage(100, 80, 0x336699).save(file, "BMP"));
    pictureName = file;
    Properties();
    EXPECT_EQ(shown, 0) << "an image has no window of its own";
    // At zoom 2, the 100×80 picture covers 200×160 screen pixels, while its panel size stays
    // 100×80.
    EXPECT_EQ(e->Width, 200);
    EXPECT_EQ(e->Height, 160);
    EXPECT_EQ(e->PanelW, 100);
    EXPECT_EQ(e->PanelH, 80);
    EXPECT_EQ(e->Picture.size(), QSize(100, 80));
    // The file path is kept in the element's text, in the code page.
    EXPECT_EQ(FromCodePage(e->Text), file);
    EXPECT_TRUE(Modified());

    // Cancelling the file dialog changes nothing; it opens on the current file.
    Saved();
    // An empty name stands for a cancelled file dialog.
    pictureName.clear();
    Properties();
    // presets records the file the dialog was opened on, which is the current picture.
    EXPECT_EQ(presets.last(), file);
    EXPECT_EQ(e->Width, 200);
    EXPECT_FALSE(Modified());
}

TEST_F(PropertyCommand, ImageKeepsItsPictureWhenTheFileHasNone)
{
    TElement* e = Place(ekImage);
    // A picture set directly, with no file name in Text.
    e->Picture = testutil::SolidImage(50, 50, 0xFF0000);
    // A file that is no picture, and one that cannot be decoded.
    const QString other = dir.filePath(QStringLiteral("notes.txt"));
    const QString broken = dir.filePath(QStringLiteral("broken.bmp"));
    testutil::WriteAll(other, "text");
    testutil::WriteAll(broken, "BM not really");
    for (const QString& file : {other, broken}) {
        errors.clear();
        pictureName = file;
        Properties();
        // Each bad file gives exactly one error and leaves picture, size and text as they were.
        EXPECT_EQ(errors.size(), 1) << file.toStdString();
        EXPECT_EQ(e->Picture.size(), QSize(50, 50));
        EXPECT_EQ(e->Width, 50);
        EXPECT_TRUE(e->Text.isEmpty());
        EXPECT_FALSE(Modified());
    }
}

TEST_F(PropertyCommand, DoubleClickOnTheFreeScreenSetsTheBackgroundColour)
{
    TElement* e = Place(ekShift, 100, 100);
    Screen().SelectElement(e);
    // No answer means the colour dialog is cancelled.
    colorAnswer.reset();
    // (5, 300) is away from the shift mark placed at (100, 100), so the double-click lands on the
    // free screen.
    DoubleClick(QPoint(5, 300));
    EXPECT_EQ(pickedFrom, 0xFFFFFFu) << "the dialog opens on the screen's colour";
    // The double-click also clears the selection, even though the colour was not changed.
    EXPECT_EQ(Screen().SelectedElement, nullptr);
    EXPECT_EQ(Screen().BackgroundColor, 0xFFFFFFu);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(shown, 0);

    colorAnswer = 0x00FFFF;
    DoubleClick(QPoint(5, 300));
    EXPECT_EQ(Screen().BackgroundColor, 0x00FFFFu);
    EXPECT_TRUE(Modified());
    // TColor holds blue in its high byte, so 0x00FFFF draws as red 255, green 255, blue 0. The
    // point (7, 303) is checked because it lies between grid lines.
    EXPECT_EQ(View()->Image().pixelColor(7, 303), QColor(255, 255, 0)); // between grid lines
}

// --- the windows' controls ----------------------------------------------------------------------

TEST_F(PropertyCommand, WindowsCarryTheirControls)
{
    struct Case
    {
        QDialog* Window;
        std::vector<const char*> Names;
        const char* OkText;
        std::vector<const char*> Labels;
    };
    const Case cases[] = {
        {Dialogs().PropTxtForm,
         {"cxOrder", "cxVal", "cxText", "cxBkg", "cxFont", "cxdW", "cxdH", "chAxis", "cxAxis", "cxAxisNum"},
         "OK",
         {"Order No", "Back", "Text", "dW", "dH", "Color", "Axis"}},
        {Dialogs().PropTimeForm, {"cxBkg", "cxFont", "cxdW", "cxdH"}, "OK", {"Back", "Text", "dW", "dH"}},
        {Dialogs().PropLblForm,
         {"cxText", "cxBkg", "cxColor", "Button3", "FontDialog"},
         "OK",
         {"Back", "Text"}},
        {Dialogs().PropShpForm,
         {"cxBkg", "cxPen", "cxW", "cxH", "rgShape"},
         "OK",
         {"Back", "Canvas", "W", "H"}},
        {Dialogs().PropShiftForm, {"cxW", "cxH"}, "OK", {"W", "H"}},
        {Dialogs().PropLEDForm,
         {"cxOrder", "cxOn", "cxOff", "cxMode", "cxInterval", "lbEx"},
         "OK",
         {"Order No", "On", "Off", "Mode", "Blink interval (ms)"}},
        {Dialogs().PropBarForm,
         {"cxOrder", "cxW", "cxH", "shRed", "shYellow", "shGreen", "shBkg", "cxRPct", "cxYPct", "cxMaxVal",
          "cxValue", "Button3"},
         "OK",
         {"Order No", "W", "H", "Red %", "Yellow %", "Maximum", "Test:"}},
    };
    for (const Case& c : cases) {
        // Each named control is looked up anywhere under the window, not only among its direct
        // children.
        for (const char* name : c.Names)
            EXPECT_NE(c.Window->findChild<QObject*>(QString::fromLatin1(name)), nullptr)
                << c.Window->objectName().toStdString() << " " << name;
        EXPECT_EQ(Child<QPushButton>(*c.Window, "Button1")->text(), QString::fromLatin1(c.OkText));
        EXPECT_EQ(Child<QPushButton>(*c.Window, "Button2")->text(), QStringLiteral("Cancel"));
        // Every properties window is a tool window.
        EXPECT_TRUE(c.Window->windowFlags() & Qt::Tool);
        // Each label names one of the window's texts.
        QStringList labels;
        // Label texts are gathered from the whole window, so each expected text only needs to
        // appear somewhere in it.
        for (QLabel* l : c.Window->findChildren<QLabel*>())
            labels << l->text();
        for (const char* text : c.Labels) {
            EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
        }
    }
    QComboBox* axis = Dialogs().PropTxtForm->cxAxisNum;
    EXPECT_TRUE(axis->isEditable());
    QStringList items;
    for (int i = 0; i < axis->count(); ++i)
        items << axis->itemText(i);
    // The axis items in index order; the DRO tests rely on 2 being "Z" and 4 being "B".
    EXPECT_EQ(items, (QStringList{"X", "Y", "Z", "A", "B", "C"}));
    EXPECT_EQ(Dialogs().PropTxtForm->chAxis->text(), QStringLiteral("Show as Axis"));
}

} // namespace
