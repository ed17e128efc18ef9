// The designer and the fonts of free texts, with only the fonts the package depends on: opening a
// project whose text names a font the machine lacks names it (the element, the font asked, the font
// drawn), and the text's properties window shows when the font drawn is a stand-in.

#include "packagedfonts.h"

#include "base/codepage.h"
#include "dialogs/uproplbl.h"
#include "model/elementkind.h"
#include "project/lcdfile.h"
#include "test_ui_window.h"

#include <QFontInfo>
#include <QPushButton>

namespace {

class DesignerFonts : public WindowTest
{
};

TEST_F(DesignerFonts, OpeningAProjectNamesATextWhoseFontIsMissing)
{
    struct Case
    {
        const char* font;
        bool warned;
    };
    const Case cases[] = {{"Tahoma", true}, {"Arial", false}, {"Caladea", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        TLCDList list;
        TLCD* s = list.AddScreen(240, 320);
        s->AddElement(ekLED, 0, 0);
        TElement* text = s->AddElement(ekText, 10, 40);
        text->FontName = QLatin1String(c.font);
        text->SetText("Feed");
        TLCD powerFail;
        const QString file = dir.filePath(QStringLiteral("fonts.lcd"));
        SaveProject(file, list, powerFail, SplashSettings{});

        TMForm& f = Make();
        errors.clear();
        ASSERT_TRUE(f.OpenProjectFile(file));
        const QString used = QFontInfo(QFont(QLatin1String(c.font))).family();
        const QStringList expected{
            QStringLiteral("text element 1 (\"Feed\") on work screen 0: the font \"%1\" is not on this machine, "
                           "drawn with \"%2\"")
                .arg(QLatin1String(c.font), used)};
        EXPECT_EQ(errors, c.warned ? expected : QStringList{});
        form.reset();
    }
}

TEST_F(DesignerFonts, TheTextPropertiesShowAStandIn)
{
    struct Case
    {
        const char* font;
        const char* used; // null: no note
        const char* says;
    };
    const Case cases[] = {
        {"DejaVu Sans", nullptr, ""},
        {"Arial", "Liberation Sans", "which has the same widths"},
        {"Cambria", "Caladea", "which has the same widths"},
        {"Tahoma", "", "Texts may come out wider or narrower"},
    };
    TPropLblForm form;
    TLCDList list;
    TLCD& screen = *list.AddScreen(240, 320);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        TElement* e = screen.AddElement(ekText, 0, 0);
        e->FontName = QLatin1String(c.font);
        form.Fill(*e);
        EXPECT_EQ(!form.lbFontNote->isHidden(), c.used != nullptr);
        if (!c.used)
            continue;
        const QString used = *c.used ? QString::fromLatin1(c.used) : QFontInfo(QFont(QLatin1String(c.font))).family();
        EXPECT_TRUE(form.lbFontNote->text().startsWith(
            QStringLiteral("\"%1\" is not on this machine: drawn with \"%2\"").arg(QLatin1String(c.font), used)))
            << form.lbFontNote->text().toStdString();
        EXPECT_TRUE(form.lbFontNote->text().contains(QLatin1String(c.says))) << form.lbFontNote->text().toStdString();
    }

    // A font picked in the window updates the note at once.
    form.PickFont = [](QFont& font) {
        font = QFont(QStringLiteral("DejaVu Serif"));
        return true;
    };
    form.Button3->click();
    EXPECT_TRUE(form.lbFontNote->isHidden());
}

} // namespace
