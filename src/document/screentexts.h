#pragma once

// The texts the screens show, in other languages: a gettext template of them for translators, the
// translation files beside the project (`<project name>.<language>.po`), and a translation applied to
// the screens for as long as a Generate or a view needs it. The project itself never changes: the
// project file holds the builder's own texts, and every later edit of a screen reaches each language.

#include "base/pofile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TElement;
struct TPanelBox;
class TLCD;
class TLCDList;

// One place a text is used.
struct TTextUse
{
    int Screen = 0;    // page index from 0; PowerFailScreen for the power-fail screen
    int Position = 0;  // stacking position on its screen, from 0
    quint8 Kind = 0;   // ekText, ekStatus or ekClock
    TElement* Element = nullptr;

    static constexpr int PowerFailScreen = -1;
    // "screen2:5" (page 2, fifth element from the bottom) or "power-fail:1": the template's reference
    // and the msgctxt that gives this one use a translation of its own.
    QString Key() const;
    // "screen 2, status line, element 5", for comments and warnings.
    QString Where() const;
};

// One text and every place it is used, in the order first met (page order, bottom to top).
struct TScreenText
{
    QString Text;
    std::vector<TTextUse> Uses;
};

// Every non-empty text an element carries that the screens show: free texts, status lines, clocks
// (not DRO formats, not picture file names), each once.
std::vector<TScreenText> ScreenTexts(const TLCDList& screens, const TLCD& powerFail);

// The template: a header for `projectName` and one message per text with its uses as references and
// comments. Its bytes depend on the texts alone, so a template made again from an unchanged project
// is the same file.
QByteArray TextTemplate(const TLCDList& screens, const TLCD& powerFail, const QString& projectName);

// "de", "pt_BR", "sr@latin": the language names a translation file may carry. Anything else (a path,
// a blank) is refused by the callers below.
bool IsLanguageName(const QString& language);
// The project's name: its file name without the extension ("lathe" for /work/lathe.lcd).
QString ProjectName(const QString& projectFile);
// `<project name>.<language>.po` beside the project file.
QString TranslationFile(const QString& projectFile, const QString& language);
// `<project name>-<language>` beside the project file: where Generate writes that language's set.
QString LanguageOutputFolder(const QString& projectFile, const QString& language);
// The languages whose translation files lie beside the project, sorted.
QStringList TranslationLanguages(const QString& projectFile);
// Reads the language's translation file. TError naming the file looked for when there is none (or the
// language name is not one), and the reader's message with its line when the file is damaged.
TPoCatalog ReadTranslation(const QString& projectFile, const QString& language);

// While one lives, the screens show `language`: every text with a translation (not empty, not fuzzy;
// one given for a use's Key as msgctxt before the one for all) is replaced, and on destruction every
// text is put back as it was. Nothing is marked modified and no undo step is made. What the panel
// cannot show is in Warnings: a character of a status line or clock outside the panel's font and
// code page, a character a free text's font lacks, and a translation wider than the text it
// replaces or past the screen's edge.
class TScreenLanguage
{
  public:
    TScreenLanguage(TLCDList& screens, TLCD& powerFail, const TPoCatalog& catalog, const QString& language);
    ~TScreenLanguage();
    TScreenLanguage(const TScreenLanguage&) = delete;
    TScreenLanguage& operator=(const TScreenLanguage&) = delete;

    const QStringList& Warnings() const { return warnings_; }
    int TextCount() const { return textCount_; }
    // Texts translated for at least one of their uses.
    int TranslatedCount() const { return translatedCount_; }

  private:
    struct TSaved
    {
        TElement* Element;
        QByteArray Text;
    };
    std::vector<TSaved> saved_;
    QStringList warnings_;
    int textCount_ = 0;
    int translatedCount_ = 0;

    void Check(const TTextUse& use, const QString& translation, const TPanelBox& before, const QString& language);
};
