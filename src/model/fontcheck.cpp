#include "model/fontcheck.h"

#include "base/codepage.h"
#include "model/elementkind.h"
#include "model/telement.h"
#include "model/tlcd.h"
#include "model/tlcdlist.h"

#include "platform/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

// The desktop fonts projects made elsewhere name most, and the free fonts with the same metrics that
// packaging/fonts/29-tarvolt-designer-fonts.conf maps them to; then the font of the same kind that
// draws what the free one lacks (Caladea has no Cyrillic), which fontconfig's own rules choose where
// only the fonts the package depends on are there.
struct TMetricPair
{
    const char* Desktop;
    const char* Free;
    const char* Fallback;
};
constexpr TMetricPair MetricPairs[] = {
    {"Arial", "Liberation Sans", "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
    {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
    {"Calibri", "Carlito", "DejaVu Sans"},
    {"Cambria", "Caladea", "DejaVu Serif"},
};

void ScreenWarnings(const TLCD& screen, const QString& which, QStringList& out)
{
    int index = 0;
    for (const auto& e : screen.Elements()) {
        if (e->Kind == ekText) {
            const TFontStandIn font = FontStandInOf(*e);
            if (font.Differs())
                out << QCoreApplication::translate("fontcheck", "text element %1 (\"%2\") on %3: the font \"%4\" is not on this machine, drawn with \"%5\"")
                           .arg(index)
                           .arg(FromCodePage(e->Text), which, font.Asked, font.Used);
        }
        ++index;
    }
}

} // namespace

QString MetricCompatibleFont(const QString& family)
{
    for (const TMetricPair& p : MetricPairs)
        if (family.compare(QLatin1String(p.Desktop), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p.Free);
    return {};
}

void UseProgramFonts()
{
    const QString folder = Platform::OwnFontFolder();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name)) {
        // Given as bytes: the font engine opens a file by a name in the system's 8-bit code page, which
        // cannot spell every folder the program may be unpacked into.
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            QFontDatabase::addApplicationFontFromData(file.readAll());
    }
    // The free font only where the family itself is missing: a machine with the desktop font draws with
    // it. The fallback comes before those of the system's font machinery, which choose differently.
    for (const TMetricPair& p : MetricPairs) {
        const QString free = QString::fromLatin1(p.Free);
        const QString fallback = QString::fromLatin1(p.Fallback);
        QFont::insertSubstitutions(QString::fromLatin1(p.Desktop), {free, fallback});
        QFont::insertSubstitution(free, fallback);
    }
}

TFontStandIn FontStandInOf(const QFont& font)
{
    TFontStandIn out;
    out.Asked = font.family();
    out.Used = QFontInfo(font).family();
    out.SameMetrics = out.Used.compare(MetricCompatibleFont(out.Asked), Qt::CaseInsensitive) == 0;
    return out;
}

TFontStandIn FontStandInOf(const TElement& element)
{
    return FontStandInOf(element.TextFont(1));
}

QStringList TextFontWarnings(const TLCDList& screens, const TLCD& powerFail)
{
    QStringList out;
    for (int i = 0; i < screens.Count(); ++i)
        ScreenWarnings(*screens.Items(i), QCoreApplication::translate("lcdfile", "work screen %1").arg(i), out);
    ScreenWarnings(powerFail, QCoreApplication::translate("lcdfile", "the power-fail screen"), out);
    return out;
}
