// The main window and the language files: the list of languages, the language at start-up and at the
// first show, switching from the settings dialog (every window follows, hidden ones too), and the
// program's own messages in both languages.

#include "base/codepage.h"
#include "dialogs/uabout.h"
#include "dialogs/udownload.h"
#include "dialogs/uproperties.h"
#include "dialogs/uproplbl.h"
#include "dialogs/usettings.h"
#include "i18n_texts.h"
#include "model/elementkind.h"
#include "project/lcdfile.h"
#include "test_ui_window.h"
#include "ui/localization.h"
#include "ui/palette.h"
#include "ui/settingsfile.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using i18n::Ru;

// Drives the designer's main window built by WindowTest's Make(). Language files come from
// languageFolders, which a test may replace before Make(). Instance() is shared by every test, so
// TearDown resets it to English and delivers the change.
class WindowLanguage : public WindowTest
{
  protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        languageFolders = QStringList{QStringLiteral(TARVOLT_BIN_DIR)};
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        TLocalization::Instance().SetActive(BuiltInLanguageId);
        Deliver();
    }

    // Qt posts the language change to every window; the test delivers it as the event loop would.
    static void Deliver()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        Settle();
    }

    // "Section/Key", read and written as the designer does.
    void WriteIni(const QString& key, const QVariant& value)
    {
        // The key is split at the first '/': "Settings/Language" gives section "Settings" and key
        // "Language"; the value is written as text, so the int 1 becomes "1".
        TSettingsFile(dir.filePath(QStringLiteral("designer.ini")))
            .WriteString(key.section(u'/', 0, 0), key.section(u'/', 1), value.toString());
    }
    QVariant IniValue(const QString& key) const
    {
        const TSettingsFile ini(dir.filePath(QStringLiteral("designer.ini")));
        // The sentinel default tells an absent key from an empty one; an absent key yields an
        // invalid QVariant, which the start-up test checks before the first show.
        const QString missing = QStringLiteral("\x01missing");
        const QString value = ini.ReadString(key.section(u'/', 0, 0), key.section(u'/', 1), missing);
        return value == missing ? QVariant() : QVariant(value);
    }

    // The user picks an entry of the settings dialog's "Lang" list.
    void Choose(int index)
    {
        QComboBox* list = form->SetForm()->cbLanguage;
        // setCurrentIndex does not emit activated, which Qt emits only for user interaction, so
        // the test emits it itself to reach the slot that applies the language; Deliver then
        // retranslates.
        list->setCurrentIndex(index);
        emit list->activated(index);
        Deliver();
    }

    // One caption per screen page of PGscreen, in tab order, so the tests can see both the page
    // numbering and the language.
    QStringList PageCaptions() const
    {
        QStringList captions;
        auto* pages = Find<QTabWidget>("PGscreen");
        for (int i = 0; i < pages->count(); ++i)
            captions << pages->tabText(i);
        return captions;
    }
};

TEST_F(WindowLanguage, TheSavedEntryIsActiveFromStartUp)
{
    TMForm& f = Make();
    QComboBox* list = f.SetForm()->cbLanguage;
    // Built-in English plus the Russian file from TARVOLT_BIN_DIR.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QString("English"));
    EXPECT_EQ(list->itemText(1), QString::fromUtf8("Русский"));
    EXPECT_EQ(list->currentIndex(), 0); // no "Language" yet: entry 0

    // Before the window is shown it already speaks the saved language; "Language" is written at the show.
    EXPECT_EQ(TLocalization::Instance().ActiveId(), BuiltInLanguageId);
    EXPECT_EQ(f.windowTitle(), QString("Untitled[*] \u2014 Screen designer for Tarvolt RU"));
    EXPECT_FALSE(IniValue("Settings/Language").isValid());

    // The first show is what writes "Settings/Language"; for the English entry it writes "0".
    f.show();
    Deliver();
    EXPECT_EQ(TLocalization::Instance().ActiveId(), BuiltInLanguageId);
    EXPECT_EQ(f.windowTitle(), QString("Untitled[*] \u2014 Screen designer for Tarvolt RU"));
    EXPECT_EQ(PageCaptions(), QStringList{"Screen 0"});
    EXPECT_EQ(IniValue("Settings/Language").toString(), QString("0"));
}

// A project opened before the window is first shown (the command line's) speaks the window's
// language, and so does Qt's font dialog of the free-text window, whenever it is shown.
TEST_F(WindowLanguage, WhatStartUpShowsSpeaksTheActiveLanguage)
{
    // The LED at x 300 lies beyond a 240-wide screen, so opening the project reports it as outside
    // and moves it.
    const QString project = dir.filePath(QStringLiteral("outside.lcd"));
    {
        TLCDList list;
        TLCD powerFail;
        list.AddScreen(240, 320)->AddElement(ekLED, 300, 20);
        SaveProject(project, list, powerFail, SplashSettings{});
    }
    struct Case
    {
        const char* saved;
        const char* outside;
        const char* fontTitle;
    };
    // The Russian warning keeps its "\r\n" after the first sentence, so it is compared exactly as
    // the program builds it.
    const Case cases[] = {
        {"0", "Program found a elements outside the screen. Programm set it coordinates to 0;0\n\nScreen 0: LED 1",
         "Select Font"},
        {"1", "Найдены элементы за границами экрана.\r\nЭти элементы получили кординаты 0;0\n\nЭкран 0: Светодиод 1",
         "Выбор шрифта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Written before Make, so start-up reads it.
        WriteIni(QStringLiteral("Settings/Language"), QString::fromLatin1(c.saved));
        warnings.clear();
        TMForm& f = Make();
        ASSERT_TRUE(f.OpenProjectFile(project));
        // The outside warning comes before the window is first shown, yet already in the saved
        // language.
        EXPECT_EQ(warnings, QStringList{Ru(c.outside)});
        TPropLblForm* text = f.PropDialogs()->PropLblForm;
        EXPECT_EQ(text->FontDialog->windowTitle(), Ru(c.fontTitle));
        f.show();
        Deliver();
        EXPECT_EQ(text->FontDialog->windowTitle(), Ru(c.fontTitle));
        // Switched to the other language, the font dialog follows.
        Choose(c.saved[0] == '0' ? 1 : 0);
        EXPECT_EQ(text->FontDialog->windowTitle(), Ru(c.saved[0] == '0' ? "Выбор шрифта" : "Select Font"));
        // Destroys the window, so the next case's Make starts over and reads the ini again.
        form.reset();
    }
}

TEST_F(WindowLanguage, SavedEntriesAtStartUp)
{
    struct Case
    {
        const char* saved;
        int selected;    // at start-up
        quint32 shownId; // after the first show
        const char* caption;
        const char* written;
    };
    // "7" and "-3" name no entry: nothing is selected (-1), English applies from start-up, and the
    // first show writes "0" back.
    const Case cases[] = {
        {"1", 1, RussianLanguageId, "Экран 0", "1"},
        {"7", -1, BuiltInLanguageId, "Screen 0", "0"}, // names no entry: nothing selected, 0 applied
        {"-3", -1, BuiltInLanguageId, "Screen 0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        WriteIni(QStringLiteral("Settings/Language"), QString::fromLatin1(c.saved));
        TMForm& f = Make();
        EXPECT_EQ(f.SetForm()->cbLanguage->currentIndex(), c.selected);
        // Checked before the show: the saved language is applied at start-up, not deferred to the
        // first show.
        EXPECT_EQ(TLocalization::Instance().ActiveId(), c.shownId) << "from start-up on";
        f.show();
        Deliver();
        EXPECT_EQ(TLocalization::Instance().ActiveId(), c.shownId);
        EXPECT_EQ(PageCaptions(), QStringList{Ru(c.caption)});
        EXPECT_EQ(IniValue("Settings/Language").toString(), QString::fromLatin1(c.written));
        form.reset();
    }
}

TEST_F(WindowLanguage, WithoutLanguageFilesOnlyEnglish)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // A .lng file that is not a translation is skipped, so the list holds only English even though
    // 1 was saved. Nothing is selected, and the show writes "0".
    testutil::WriteAll(empty.filePath("junk.lng"), "not a translation");
    languageFolders = QStringList{empty.path()};
    WriteIni(QStringLiteral("Settings/Language"), 1);
    TMForm& f = Make();
    EXPECT_EQ(f.SetForm()->cbLanguage->count(), 1);
    EXPECT_EQ(f.SetForm()->cbLanguage->itemText(0), QString("English"));
    EXPECT_EQ(f.SetForm()->cbLanguage->currentIndex(), -1);
    EXPECT_EQ(TLocalization::Instance().ActiveId(), BuiltInLanguageId);
    EXPECT_EQ(f.windowTitle(), QString("Untitled[*] \u2014 Screen designer for Tarvolt RU"));
    f.show();
    Deliver();
    EXPECT_EQ(f.acGenerate->text(), QString("Generate"));
    EXPECT_EQ(IniValue("Settings/Language").toString(), QString("0"));
}

// The window in English and in Russian: a sample of texts from every part of it, and nothing English
// left anywhere in it or in the windows it owns (shown or not).
TEST_F(WindowLanguage, SwitchingRetranslatesEveryWindow)
{
    TMForm& f = Make();
    f.show();
    Deliver();
    // Adds "Screen 1" and one undo step, "Add screen", which the final comparison relies on.
    f.AddScreenPage();
    // Colour boxes are included, so colour names such as "Olive green" and "Custom..." are checked
    // too.
    const QStringList english = i18n::Texts(f, i18n::TColourBoxes::Include);

    const std::pair<QString, QString> samples[] = {
        {"Untitled[*] \u2014 Screen designer for Tarvolt RU", Ru("Без имени[*] \u2014 Дизайнер экранов для Tarvolt RU")},
        {"File", Ru("Файл")},
        {"Splash screen", Ru("Заставка")},
        {"Generate", Ru("Сформировать")},
        {"Move screen left", Ru("Сдвинуть экран влево")},
        {"Delete Power fail DRO", Ru("Удалить индикатор экрана сбоя питания")},
        {"To front", Ru("На передний план")},
        {"Time colors", Ru("Цвета часов")},
        {"Free:", Ru("Свободно:")},
        {"Progress bar", Ru("Шкала")},
        {"Landscape", Ru("Альбомная")},
        {" Time ", Ru(" Время ")},
        {"Transp.", Ru("Прозр.")},
        {"Olive green", Ru("Оливковый")},
        {"Button face", Ru("Поверхность кнопки")},
        {"Custom...", Ru("Выбрать...")},
        {"Frames of animated image", Ru("Кадры анимации")},
        {"Delete item", Ru("Удалить кадр")},
        {"Write selected", Ru("Записать выбранные")},
        {"developed for design LCD CNC control panel",
         Ru("разработано для проектирования экранов ЧПУ-пульта")},
        {"Version " + TAboutForm::Version(), Ru("Версия ") + TAboutForm::Version()},
        {"User guide", Ru("Руководство пользователя")},
        {"Screen 1", Ru("Экран 1")},
    };
    for (const auto& [en, ru] : samples)
        EXPECT_TRUE(english.contains(en)) << en.toStdString();

    Choose(1);
    EXPECT_EQ(TLocalization::Instance().ActiveId(), RussianLanguageId);
    // Choosing an entry writes the ini at once, without a restart or another show.
    EXPECT_EQ(IniValue("Settings/Language").toString(), QString("1"));
    EXPECT_EQ(PageCaptions(), (QStringList{Ru("Экран 0"), Ru("Экран 1")}));
    const QStringList russian = i18n::Texts(f, i18n::TColourBoxes::Include);
    for (const auto& [en, ru] : samples)
        EXPECT_TRUE(russian.contains(ru)) << ru.toStdString();
    // A key's name, the readout's sample, the languages' names and the documentation's path are the
    // same in every language.
    const QStringList same{QStringLiteral("Shift"), QStringLiteral(" DRO "), QStringLiteral("English"),
                           QString::fromUtf8("Русский"), f.AboutForm()->lbDocs->toolTip()};
    for (const QString& text : english)
        if (!i18n::LanguageNeutral(text) && !same.contains(text)) {
            EXPECT_FALSE(russian.contains(text)) << "still English: " << text.toStdString();
        }
    // The screens' captions have room for their longer texts.
    for (const char* name : {"lbWork", "lbSplash", "lbPWR"}) {
        const QLabel* label = Find<QLabel>(name);
        // A width at least as large as sizeHint means each label was resized to fit the longer
        // Russian text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
    // A page added later is captioned in the language too.
    f.AddScreenPage();
    EXPECT_EQ(PageCaptions().last(), Ru("Экран 2"));
    // Deleting the page leaves an undo step named "Delete screen", which replaces "Add screen" in
    // the final comparison.
    f.DeleteScreenPage();

    Choose(0);
    EXPECT_EQ(IniValue("Settings/Language").toString(), QString("0"));
    // The deleted screen is a step, which Edit > Undo names (the page added first was one too).
    QStringList afterDelete = english;
    ASSERT_TRUE(afterDelete.contains(QStringLiteral("Undo Add screen")));
    // Only that one text differs from the first English list; everything else must match exactly,
    // order included.
    afterDelete[afterDelete.indexOf(QStringLiteral("Undo Add screen"))] = QStringLiteral("Undo Delete screen");
    EXPECT_EQ(i18n::Texts(f, i18n::TColourBoxes::Include), afterDelete);
}

// The program's own messages follow the language the user chose.
TEST_F(WindowLanguage, MessagesFollowTheChosenLanguage)
{
    struct Case
    {
        int entry;
        const char* untitledGenerate; // caption: text
        const char* prepared;
        const char* outside;
        const char* missing; // %1 = file
        const char* noFolder;
        const char* logDone;
        const char* notSaved;
        const char* damaged; // %1 = file
        const char* notOpened;
    };
    // One case per list entry; %1 is filled with the native-separator path of the missing or
    // damaged file.
    const Case cases[] = {
        {0, "Warning: Save you project before generate", "Files for SD-card prepared. Open folder ?",
         "Program found a elements outside the screen. Programm set it coordinates to 0;0\n\nScreen 0: Text \"Text\"",
         "File %1 not found. Fintd it ?", "Please select a directory with downloading files", "Done",
         "Project \"lang.lcd\" not saved. Save ?",
         "The project file \"%1\" is damaged: it ends inside the project header.", "The folder"},
        {1, "Внимание: Необходимо сохранить проект", "Файлы для SD-карты подготовлены. Открыть папку?",
         "Найдены элементы за границами экрана.\r\nЭти элементы получили кординаты 0;0\n\nЭкран 0: Текст «Text»",
         "Файл %1 не найден. Задать вручную ?", "Выберите папку с загружаемыми файлами", "Готово",
         "Проект «lang.lcd» не сохранен. Сохранить?",
         "Файл проекта «%1» повреждён: файл обрывается внутри заголовка проекта.",
         "Не удалось открыть папку"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // With no ini, no project is reopened and the language entry starts unsaved, so each case
        // begins alike.
        QFile::remove(dir.filePath(QStringLiteral("designer.ini"))); // no project reopened
        questions.clear();
        warnings.clear();
        infos.clear();
        TMForm& f = Make();
        f.show();
        Deliver();
        Choose(c.entry);

        // Generate on an untitled project only warns that it must be saved first.
        f.acGenerate->trigger();
        EXPECT_EQ(warnings, QStringList{Ru(c.untitledGenerate)});

        // A project with an element off the screen and a picture that has gone.
        const QString picture = dir.filePath(QStringLiteral("gone.bmp"));
        // The picture exists when the project is saved and is then removed, so reopening asks for
        // it by its native path.
        ASSERT_TRUE(testutil::SolidImage(4, 4, qRgb(0, 0, 255)).save(picture, "BMP"));
        // The text element at x 300 is off the screen, giving the outside warning that names Text
        // "Text".
        f.ActiveScreen()->AddElement(ekText, 300, 10);
        f.ActiveScreen()->AddElement(ekImage, 10, 10)->SetText(ToCodePage(picture));
        const QString project = dir.filePath(QStringLiteral("lang.lcd"));
        SaveProject(project, f.List(), f.PowerFail(), f.GatherSplash());
        ASSERT_TRUE(QFile::remove(picture));
        warnings.clear();
        ASSERT_TRUE(f.OpenProjectFile(project));
        EXPECT_EQ(questions, QStringList{Ru(c.missing).arg(QDir::toNativeSeparators(picture))});
        EXPECT_EQ(warnings, QStringList{Ru(c.outside)});

        // Answering yes to opening the folder while the desktop fails to open it yields one
        // warning that starts with the failure text, a line break and the output folder.
        openFolderAnswer = true;
        desktopOpensFolders = false;
        warnings.clear();
        f.acGenerate->trigger();
        // The output folder is named after the project file ("lang" for lang.lcd) and sits beside
        // it.
        const QString out = QDir::toNativeSeparators(dir.filePath(QStringLiteral("lang")));
        EXPECT_EQ(infos, QStringList{Ru(c.prepared) + QStringLiteral("\n\n") + out});
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith(Ru(c.notOpened) + QStringLiteral("\n") + out))
            << warnings[0].toStdString();
        openFolderAnswer = false;

        const QString damaged = dir.filePath(QStringLiteral("short.lcd"));
        // A three-byte file ends inside the project header, so opening fails with the damaged-file
        // error.
        testutil::WriteAll(damaged, "LCD");
        errors.clear();
        EXPECT_FALSE(f.OpenProjectFile(damaged));
        EXPECT_EQ(errors, QStringList{Ru(c.damaged).arg(QDir::toNativeSeparators(damaged))});

        QStringList messages, log;
        // Runs when the download window is shown: the first Start with an empty folder gives the
        // no-folder message, and the second, with the generated folder, runs and leaves "Done" as
        // the last log line.
        downloadShown = [&](TDownloadForm& w) {
            w.SetMessageHandler([&](const QString& text) { messages << text; });
            w.SetDownloadFolder(QString());
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btStart")), Qt::LeftButton);
            w.SetDownloadFolder(dir.filePath(QStringLiteral("lang")));
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btStart")), Qt::LeftButton);
            auto* lines = w.findChild<QListWidget*>(QStringLiteral("LB"));
            for (int i = 0; i < lines->count(); ++i)
                log << lines->item(i)->text();
        };
        f.acDownload->trigger();
        EXPECT_EQ(messages, QStringList{Ru(c.noFolder)});
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.last(), Ru(c.logDone));

        questions.clear();
        // Marking both the screen and the list modified makes Shutdown ask whether to save
        // "lang.lcd".
        f.ActiveScreen()->SetModified(true);
        f.List().SetModified(true);
        f.Shutdown();
        EXPECT_EQ(questions, QStringList{Ru(c.notSaved)});
        form.reset();
    }
}

} // namespace
