// The property, calculator, settings and download windows follow the interface language: they are
// created in one language (as at start-up, hidden), the language changes, and their texts change at
// once; switching back restores the English texts exactly, and item lists keep their chosen entry.

#include "device/virtualpanel.h"
#include "dialogs/propmessages.h"
#include "dialogs/ucalc.h"
#include "dialogs/udownload.h"
#include "dialogs/upropbar.h"
#include "dialogs/uproplbl.h"
#include "dialogs/upropled.h"
#include "dialogs/upropshiftpas.h"
#include "dialogs/upropshp.h"
#include "dialogs/uproptime.h"
#include "dialogs/uproptxt.h"
#include "dialogs/usettings.h"
#include "i18n_texts.h"
#include "model/elementkind.h"
#include "model/telement.h"
#include "base/codepage.h"
#include "widgets/colorbox.h"
#include "ui/localization.h"
#include "widgets/messages.h"
#include "widgets/radiogroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using i18n::LanguageNeutral;
using i18n::Ru;

// Gathers the window's texts through i18n::Texts with colour boxes skipped, so every dialog case
// compares the same kind of list; the main-window tests call i18n::Texts with Include instead.
QStringList Texts(const QWidget& window)
{
    return i18n::Texts(window, i18n::TColourBoxes::Skip);
}

// One window under test: a name shown through SCOPED_TRACE, a factory that builds the window under
// the given parent, and the text pairs the window must show in each language.
struct TWindowCase
{
    const char* name;
    // Returns a new window parented to the fixture's main window; the test deletes it itself at
    // the end of that case.
    std::function<QWidget*(QWidget* parent)> make;
    // English and Russian text pairs; the first pair is the caption.
    std::vector<std::pair<QString, QString>> texts;
};

// The function-local static is built on the first call, so every later call gets the same cases.
// Each case's texts cover its caption plus a sample of labels, list items and buttons.
const std::vector<TWindowCase>& WindowCases()
{
    static const std::vector<TWindowCase> cases = {
        {"bar",
         [](QWidget* p) { return new TPropBarForm(p); },
         {{"Properties", Ru("Свойства")},
          {"Order No", Ru("Порядковый номер")},
          {"Red %", Ru("Красный %")},
          {"Default colors", Ru("Цвета по умолчанию")},
          {"OK", Ru("ОК")},
          {"Cancel", Ru("Отмена")}}},
        {"LED",
         [](QWidget* p) { return new TPropLEDForm(nullptr, p); },
         {{"Properties", Ru("Свойства")},
          {"Mode", Ru("Режим")},
          {"Pulsing", Ru("Мигание")},
          {"Blink interval (ms)", Ru("Интервал мигания (мс)")},
          {"OK", Ru("ОК")}}},
        {"free text",
         [](QWidget* p) { return new TPropLblForm(p); },
         {{"Properties", Ru("Свойства")}, {"Back", Ru("Фон")}, {"Font", Ru("Шрифт")}}},
        {"shift status",
         [](QWidget* p) { return new TPropShiftForm(p); },
         {{"Properties", Ru("Свойства")}, {"W", Ru("Ш")}, {"H", Ru("В")}, {"Cancel", Ru("Отмена")}}},
        {"shape",
         [](QWidget* p) { return new TPropShpForm(p); },
         {{"Properties", Ru("Свойства")},
          {"Canvas", Ru("Контур")},
          {" Shape ", Ru(" Фигура ")},
          {"Round square", Ru("Скруглённый квадрат")}}},
        {"clock",
         [](QWidget* p) { return new TPropTimeForm(p); },
         {{"Properties", Ru("Свойства")}, {"Text", Ru("Текст")}, {"dW", Ru("dШ")}}},
        {"DRO",
         [](QWidget* p) { return new TPropTxtForm(p); },
         {{"Properties", Ru("Свойства")}, {"Show as Axis", Ru("Показывать как ось")}, {"Axis", Ru("Ось")}}},
        {"RGB calculator",
         [](QWidget* p) { return new TCalcForm(p); },
         {{"RGB calculator", Ru("Калькулятор RGB")}, {"16-bit:", Ru("16 бит:")}}},
        {"settings",
         [](QWidget* p) { return new TSetForm(p); },
         {{"Settings", Ru("Настройки")},
          {"Maximum elements count", Ru("Максимум элементов")},
          {"Show", Ru("Показать")},
          {"Lang", Ru("Язык")},
          {"Close", Ru("Закрыть")}}},
        {"download",
         [](QWidget* p) {
             // The layer is parented to the main window, not to the form, so it stays alive after
             // the form is deleted at the end of the case and goes when the fixture's main window
             // does.
             auto* layer = new TVirtualHIDLayer(p);
             return new TDownloadForm(layer, p);
         },
         {{"Download", Ru("Загрузка")},
          {"Tools", Ru("Сервис")},
          {"Write selected", Ru("Записать выбранные")},
          {"Start download process", Ru("Начать загрузку")},
          {"Modified", Ru("Изменён")},
          {"Set date/time", Ru("Задать дату/время")}}},
    };
    return cases;
}

// Each test gets its own TLocalization that reads the language files and a parent window for the
// dialogs. TearDown returns to English, so a failing test does not leave Russian active for the
// next one.
class DialogLanguage : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Count includes the built-in English, so 2 means the Russian file was found; checking it
        // here makes a missing file fail once, with a clear message, rather than in every text
        // comparison.
        localization.Scan({QStringLiteral(TARVOLT_BIN_DIR)});
        ASSERT_EQ(localization.Count(), 2) << "the Russian language file is missing from " TARVOLT_BIN_DIR;
    }
    void TearDown() override
    {
        // Both resets are needed: Switch restores the interface texts, and SetActiveLanguage
        // restores the language of the propmsg messages, which the format test sets separately.
        Switch(BuiltInLanguageId);
        SetActiveLanguage(LangEnglish);
    }

    // Qt posts the language change to every window; the test delivers it as the event loop would.
    void Switch(quint32 id)
    {
        localization.SetActive(id);
        // Only LanguageChange events are delivered, and at once, so hidden windows retranslate
        // without an event loop; processEvents then runs whatever the windows posted while
        // retranslating.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::processEvents();
    }

    // Declared before mainWindow, so it is destroyed after it, and the windows go while the
    // translations are still installed.
    TLocalization localization;
    QWidget mainWindow; // the windows' parent, as in the designer
};

TEST_F(DialogLanguage, HiddenWindowsAreRetranslatedBothWays)
{
    // Per case: check English, switch to Russian and check the pairs and that no English text is
    // left, then switch back and require the identical list. The windows are never shown.
    for (const TWindowCase& c : WindowCases()) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.make(&mainWindow);
        // Windows start hidden, as at start-up, which shows that retranslation does not wait for a
        // show.
        ASSERT_FALSE(window->isVisible());
        const QStringList english = Texts(*window);
        EXPECT_EQ(window->windowTitle(), c.texts.front().first);
        for (const auto& [en, ru] : c.texts)
            EXPECT_TRUE(english.contains(en)) << en.toStdString();

        Switch(RussianLanguageId);
        const QStringList russian = Texts(*window);
        EXPECT_EQ(window->windowTitle(), c.texts.front().second);
        for (const auto& [en, ru] : c.texts)
            EXPECT_TRUE(russian.contains(ru)) << ru.toStdString();
        // Nothing English stays behind: a text left out of tr(), the translation or the re-translation.
        for (const QString& text : english) {
            // Texts for which i18n::LanguageNeutral holds are exempt, since they may appear in
            // both lists.
            if (!LanguageNeutral(text)) {
                EXPECT_FALSE(russian.contains(text)) << "still English: " << text.toStdString();
            }
        }

        Switch(BuiltInLanguageId);
        // Equality, not containment: the same texts in the same order, so the round trip adds,
        // drops or reorders nothing.
        EXPECT_EQ(Texts(*window), english);
        // Without this, windows would pile up under mainWindow across cases.
        delete window;
    }
}

TEST_F(DialogLanguage, WindowsCreatedAndShownInRussian)
{
    Switch(RussianLanguageId);
    // Built after the switch, so its constructor already yields Russian texts with no
    // LanguageChange involved.
    TPropShpForm created(&mainWindow);
    EXPECT_EQ(created.windowTitle(), Ru("Свойства"));
    EXPECT_EQ(created.rgShape->title(), Ru(" Фигура "));

    TSetForm open(&mainWindow);
    // The shown window must be retranslated in place: still visible, then English, then Russian
    // again.
    open.show();
    Switch(BuiltInLanguageId);
    EXPECT_TRUE(open.isVisible());
    EXPECT_EQ(open.windowTitle(), QString("Settings"));
    EXPECT_EQ(open.chShGrid->text(), QString("Show"));
    Switch(RussianLanguageId);
    EXPECT_EQ(open.windowTitle(), Ru("Настройки"));
    open.hide();
}

TEST_F(DialogLanguage, ItemListsKeepTheirChoice)
{
    TPropLEDForm led(nullptr, &mainWindow);
    TPropShpForm shape(&mainWindow);
    TElement e(nullptr);
    // LedMode 1 selects the second entry, "Pulsing", which also shows the interval label lbEx,
    // checked below.
    e.Kind = ekLED;
    e.LedMode = 1;
    led.Fill(e);
    // Entry 4 is the ellipse, so Button(4) must read "Эллипс" in Russian and "Ellipse" in English.
    shape.rgShape->SetItemIndex(4);
    // The spies are made after the choices, so they count only what retranslation emits; both must
    // stay at 0, or slots that react to a user's choice would run on a language change.
    QSignalSpy modeSpy(led.cxMode, &QComboBox::currentIndexChanged);
    QSignalSpy shapeSpy(shape.rgShape, &TRadioGroup::Clicked);

    Switch(RussianLanguageId);
    EXPECT_EQ(led.cxMode->currentIndex(), 1);
    EXPECT_EQ(led.cxMode->currentText(), Ru("Мигание"));
    EXPECT_EQ(led.cxMode->itemText(0), Ru("Постоянно"));
    EXPECT_FALSE(led.lbEx->isHidden()); // pulsing still shows its interval
    EXPECT_EQ(shape.rgShape->ItemIndex(), 4);
    EXPECT_TRUE(shape.rgShape->Button(4)->isChecked());
    EXPECT_EQ(shape.rgShape->Button(4)->text(), Ru("Эллипс"));

    Switch(BuiltInLanguageId);
    EXPECT_EQ(led.cxMode->currentText(), QString("Pulsing"));
    EXPECT_EQ(shape.rgShape->Button(4)->text(), QString("Ellipse"));
    EXPECT_EQ(modeSpy.count(), 0);
    EXPECT_EQ(shapeSpy.count(), 0);

    TElement written(nullptr);
    // The values WriteBack reads must survive both switches: LedMode stays 1 and ShapeType stays
    // 4.
    led.WriteBack(written);
    EXPECT_EQ(written.LedMode, 1);
    shape.WriteBack(written);
    EXPECT_EQ(written.ShapeType, 4);
}

TEST_F(DialogLanguage, TheDeviceLineFollowsTheLanguage)
{
    TVirtualHIDLayer layer;
    TDownloadForm download(&layer, &mainWindow);
    // The eDev line is an edit field, so this checks that the text shown in an edit field changes
    // with the language too.
    auto* device = download.findChild<QLineEdit*>(QStringLiteral("eDev"));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->text(), QString("no device"));
    Switch(RussianLanguageId);
    EXPECT_EQ(device->text(), Ru("нет устройства"));
    Switch(BuiltInLanguageId);
    EXPECT_EQ(device->text(), QString("no device"));
}

TEST_F(DialogLanguage, TheFormatComplaintFollowsTheLanguage)
{
    TPropTxtForm dro(&mainWindow);
    // "%5" is rejected as a format, which shows lbFormat; in Russian Button1 is also disabled.
    // "%5.3f" later is accepted, which hides the label and enables Button1.
    dro.cxText->setText(QStringLiteral("%5"));
    ASSERT_FALSE(dro.lbFormat->isHidden());
    EXPECT_EQ(dro.lbFormat->text(), QString("Format %5 is invalid !!"));

    // The propmsg messages follow SetActiveLanguage and the windows follow Switch, so both are set
    // to get Russian everywhere.
    SetActiveLanguage(LangRussian);
    Switch(RussianLanguageId);
    EXPECT_EQ(dro.lbFormat->text(), Ru("Формат %5 неверен !!"));
    EXPECT_FALSE(dro.Button1->isEnabled());
    EXPECT_EQ(propmsg::NotAFloat("1,5"), Ru("«1,5» — недопустимое число с плавающей точкой"));
    EXPECT_EQ(propmsg::NoPicture("a.txt"), Ru("«a.txt» — не изображение BMP, JPEG или PNG"));

    // The text is made valid while Russian is active, so the label is hidden before the switch
    // back.
    dro.cxText->setText(QStringLiteral("%5.3f"));
    SetActiveLanguage(LangEnglish);
    Switch(BuiltInLanguageId);
    EXPECT_TRUE(dro.lbFormat->isHidden()); // a hidden complaint is not brought back
    EXPECT_TRUE(dro.Button1->isEnabled());
    EXPECT_EQ(propmsg::NotAFloat("1,5"), QString("'1,5' is not a valid floating point value"));
}

} // namespace
