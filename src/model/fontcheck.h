#pragma once

// Which fonts a project's free texts are drawn with on this machine. A text names a desktop font
// ("Arial", "Times New Roman"); where the machine lacks it the font system silently draws another,
// and the screen's background picture (and so the SD-card set) differs from the one made where the
// font exists. A stand-in with the same metrics (the free fonts the package depends on for the common
// desktop fonts) keeps every text's width and is no cause for a warning; any other is.

#include <QString>
#include <QStringList>

class QFont;
class TElement;
class TLCD;
class TLCDList;

struct TFontStandIn
{
    QString Asked; // the family the element names
    QString Used;  // the family drawn: Asked when the machine has it
    // Used is the free font with Asked's metrics (Liberation Sans for Arial, ...).
    bool SameMetrics = false;

    bool IsStandIn() const { return Asked.compare(Used, Qt::CaseInsensitive) != 0; }
    // A stand-in whose metrics differ: the texts may come out wider or narrower than where the
    // project was made.
    bool Differs() const { return IsStandIn() && !SameMetrics; }
};

// The family `font` resolves to here, for the family it names.
TFontStandIn FontStandInOf(const QFont& font);
// The family `element`'s text font resolves to here (bold and italic as the element has them).
TFontStandIn FontStandInOf(const TElement& element);

// The free font with the metrics of `family` that the package maps it to, or empty when there is none.
QString MetricCompatibleFont(const QString& family);

// Loads the fonts that come with the program (where the system does not provide them) as the
// program's own, and draws the common desktop fonts with their free twins where the desktop font is
// missing, as the package's font rule does elsewhere. Called once, after the application object.
void UseProgramFonts();

// One line per free text whose font resolves to a stand-in of other metrics: the element, the font
// asked for and the font drawn instead. Work screens first, then the power-fail screen.
QStringList TextFontWarnings(const TLCDList& screens, const TLCD& powerFail);
