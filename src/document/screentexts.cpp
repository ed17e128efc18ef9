/*
 * Gathers the texts of status lines, clocks and free texts on the work screens and the power-fail
 * screen, one entry per distinct text with all its uses, and writes them as a gettext template. It
 * also finds, names and reads the project's translation files, which lie beside the project file.
 * TScreenLanguage puts a catalog's translations into the elements for as long as it lives, saving
 * each old text first. Each translated use is checked for characters its font or the panel cannot
 * draw and for growth. The destructor gives back the saved texts.
 */
#include "document/screentexts.h"

#include "base/codepage.h"
#include "base/terror.h"
#include "model/align.h"
#include "model/elementkind.h"
#include "model/telement.h"
#include "model/tlcd.h"
#include "model/tlcdlist.h"
#include "model/ufonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRawFont>
#include <QRegularExpression>
#include <algorithm>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("TScreenLanguage", text);
}

bool IsScreenText(quint8 kind)
{
    return kind == ekText || kind == ekStatus || kind == ekClock;
}

QString UseKindName(quint8 kind)
{
    if (kind == ekStatus)
        return Tr("status line");
    if (kind == ekClock)
        return Tr("clock");
    return Tr("free text");
}

// Each character of `text` once, in the order first met, split into whole characters (a pair of
// surrogates is one).
QStringList Characters(const QString& text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        // A lone high surrogate at the end of the text is taken as one unit, so the loop never
        // reads past the end.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        // Duplicates are dropped, keeping first-met order: "abca" gives a, b, c.
        if (!out.contains(c))
            out << c;
        i += n;
    }
    return out;
}

// A character as a warning names it: itself in quotes and its code, so that a blank or a control
// character can be told apart.
QString Named(const QString& c)
{
    const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
    // Codes below 0x20 and DEL get no quoted form: a tab is named "(U+0009)", while "é" is named
    // "\"é\" (U+00E9)".
    const QString shown = code < 0x20 || code == 0x7F ? QString() : QStringLiteral("\"%1\" ").arg(c);
    // Padding is to at least four hex digits; a code above FFFF keeps its five or six.
    return shown + QStringLiteral("(U+%1)").arg(QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// Whether the panel draws `c` in a status line or clock: the code page holds it and the cell font
// has a glyph for its byte (a blank shows for a space only).
bool PanelShows(const QString& c)
{
    if (!CharactersNotInCodePage(c).isEmpty())
        return false;
    // The character is known to be in the code page here, so its first byte is the byte the panel
    // receives.
    const quint8 byte = quint8(ToCodePage(c).at(0));
    if (byte < FirstCellCode)
        return false;
    // A space has an empty glyph yet shows as a blank; any other character whose glyph rows are
    // all zero counts as not shown.
    if (c[0].isSpace())
        return true;
    const quint8* glyph = CellGlyph(byte);
    return std::any_of(glyph, glyph + CellHeight, [](quint8 row) { return row != 0; });
}

// The one lookup of a use's translation: its own (msgctxt = its key) first, then the text's.
const TPoMessage* Usable(const TPoMessage* m)
{
    // A fuzzy message or one with an empty translation counts as none, so a use falls back to the
    // common message or stays untranslated.
    return m && !m->Fuzzy && !m->Text.isEmpty() ? m : nullptr;
}

} // namespace

QString TTextUse::Key() const
{
    // Screen and Position are zero-based and shown from one: screen index 2, element 0 gives
    // "screen3:1", and the power-fail screen gives "power-fail:1".
    const QString screen =
        Screen == PowerFailScreen ? QStringLiteral("power-fail") : QStringLiteral("screen%1").arg(Screen + 1);
    return screen + QLatin1Char(':') + QString::number(Position + 1);
}

QString TTextUse::Where() const
{
    const QString screen = Screen == PowerFailScreen ? Tr("power-fail screen") : Tr("screen %1").arg(Screen + 1);
    return Tr("%1, %2, element %3").arg(screen, UseKindName(Kind)).arg(Position + 1);
}

std::vector<TScreenText> ScreenTexts(const TLCDList& screens, const TLCD& powerFail)
{
    std::vector<TScreenText> texts;
    // Maps a text to its slot in `texts`: lookup by hash while the vector keeps the order in which
    // texts are first met.
    QHash<QString, size_t> index;
    const auto collect = [&](const TLCD& screen, int page) {
        for (int i = 0; i < screen.Count(); ++i) {
            TElement* e = screen.Item(i);
            if (!IsScreenText(e->Kind) || e->Text.isEmpty())
                continue;
            // Element texts are held as code-page bytes; the msgid is the decoded string.
            const QString text = FromCodePage(e->Text);
            auto found = index.constFind(text);
            if (found == index.constEnd()) {
                found = index.insert(text, texts.size());
                texts.push_back({text, {}});
            }
            // The element pointer is kept so that TScreenLanguage can change the element later; it
            // stays valid only while the screens keep that element.
            texts[*found].Uses.push_back({page, i, e->Kind, e});
        }
    };
    // Work screens come first in page order, then the power-fail screen, so that order decides
    // where each text stands in the template.
    for (int s = 0; s < screens.Count(); ++s)
        collect(*screens.Items(s), s);
    collect(powerFail, TTextUse::PowerFailScreen);
    return texts;
}

QByteArray TextTemplate(const TLCDList& screens, const TLCD& powerFail, const QString& projectName)
{
    QByteArray out;
    out += "# The texts of the screens of \"" + projectName.toUtf8() + "\".\n";
    out += "# Each reference names a use: screenN:M is element M (from the bottom) of screen N.\n";
    out += "# To translate one use differently, add a message with the same msgid and that\n";
    out += "# reference as its msgctxt. Status lines and clocks are drawn by the panel: only\n";
    out += "# Latin and Cyrillic letters, digits and common signs (Windows-1251); free texts\n";
    out += "# may hold any character their font has.\n";
    // The header entry has an empty msgid and is marked fuzzy, as gettext templates are.
    out += "#\n#, fuzzy\n";
    out += PoString("msgid", QString());
    out += "msgstr \"\"\n";
    out += "\"Project-Id-Version: " + projectName.toUtf8() + "\\n\"\n";
    // The placeholders gettext's own templates carry, which the translators' tools fill in.
    out += "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n";
    out += "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n";
    out += "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n";
    out += "\"Language: \\n\"\n";
    out += "\"MIME-Version: 1.0\\n\"\n";
    out += "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    out += "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    // One message per distinct text; each of its uses adds a location comment and a reference key
    // that a translator can use as msgctxt.
    for (const TScreenText& t : ScreenTexts(screens, powerFail)) {
        TPoMessage m;
        m.Id = t.Text;
        for (const TTextUse& use : t.Uses) {
            m.ExtractedComments << use.Where();
            m.References << use.Key();
        }
        out += '\n' + PotMessage(m);
    }
    return out;
}

bool IsLanguageName(const QString& language)
{
    // Two or three letters, then any number of 2–8 character subtags after "_" or "-", then an
    // optional @modifier: "pt_BR" and "sr@latin" match, "english" does not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})*(@[A-Za-z0-9]+)?$"));
    return re.match(language).hasMatch();
}

QString ProjectName(const QString& projectFile)
{
    const QString name = QFileInfo(projectFile).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "demo.lcd" gives "demo"; a name whose only dot is its first character, such as ".lcd", is
    // kept whole.
    return dot > 0 ? name.left(dot) : name;
}

QString TranslationFile(const QString& projectFile, const QString& language)
{
    // For "/p/demo.lcd" and "de" this gives "/p/demo.de.po".
    return QFileInfo(projectFile).dir().absoluteFilePath(ProjectName(projectFile) + QLatin1Char('.') + language +
                                                         QStringLiteral(".po"));
}

QString LanguageOutputFolder(const QString& projectFile, const QString& language)
{
    return QFileInfo(projectFile).dir().absoluteFilePath(ProjectName(projectFile) + QLatin1Char('-') + language);
}

QStringList TranslationLanguages(const QString& projectFile)
{
    const QString prefix = ProjectName(projectFile) + QLatin1Char('.');
    QStringList out;
    const QDir dir = QFileInfo(projectFile).dir();
    for (const QString& f : dir.entryList({prefix + QStringLiteral("*.po")}, QDir::Files, QDir::Name)) {
        // Strips the prefix and the three characters of ".po": "demo.de.po" gives "de". Names such
        // as "demo.x.y.po" give "x.y", which the name check rejects.
        const QString language = f.mid(prefix.size(), f.size() - prefix.size() - 3);
        if (IsLanguageName(language))
            out << language;
    }
    return out;
}

TPoCatalog ReadTranslation(const QString& projectFile, const QString& language)
{
    // The language is checked before it goes into a path, so separators or dots in it never reach
    // the file system.
    if (!IsLanguageName(language))
        throw TError(Tr("\"%1\" is not a language name (such as de, pt_BR or sr@latin).").arg(language));
    const QString file = TranslationFile(projectFile, language);
    QFile f(file);
    if (!f.exists())
        throw TError(Tr("No translation into \"%1\": there is no file \"%2\".")
                         .arg(language, QDir::toNativeSeparators(file)));
    if (!f.open(QIODevice::ReadOnly))
        throw TError(Tr("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(file), f.errorString()));
    return ReadPo(f.readAll(), QDir::toNativeSeparators(file));
}

TScreenLanguage::TScreenLanguage(TLCDList& screens, TLCD& powerFail, const TPoCatalog& catalog,
                                 const QString& language)
{
    const std::vector<TScreenText> texts = ScreenTexts(screens, powerFail);
    textCount_ = int(texts.size());
    for (const TScreenText& t : texts) {
        // The text's own message is looked up once; each use then tries its own key as msgctxt
        // first.
        const TPoMessage* common = Usable(catalog.Find(t.Text));
        bool translated = false;
        for (const TTextUse& use : t.Uses) {
            const QString key = use.Key();
            const TPoMessage* own = Usable(catalog.Find(t.Text, &key));
            const TPoMessage* m = own ? own : common;
            if (!m)
                continue;
            translated = true;
            TElement& e = *use.Element;
            // The old code-page text is saved before the change, so the destructor can give it
            // back.
            saved_.push_back({&e, e.Text});
            // The element is measured before its text changes, so Check can tell whether the
            // translation made it larger.
            const TPanelBox before = PanelBox(e);
            if (e.Kind == ekText)
                e.Translation = m->Text;
            e.SetText(ToCodePage(m->Text));
            Check(use, m->Text, before, language);
        }
        // Counts texts with at least one translated use, not uses.
        translatedCount_ += translated;
    }
}

TScreenLanguage::~TScreenLanguage()
{
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        // The restore runs in reverse order of saving. Translation is cleared for every saved
        // element, including status lines and clocks that never had it set.
        it->Element->Translation.clear();
        it->Element->SetText(it->Text);
    }
}

void TScreenLanguage::Check(const TTextUse& use, const QString& translation, const TPanelBox& before,
                            const QString& language)
{
    const TElement& e = *use.Element;
    const QString where = language + QStringLiteral(": ") + use.Where();
    QStringList missing;
    if (e.Kind == ekText) {
        const QRawFont font = QRawFont::fromFont(e.TextFont(1));
        for (const QString& c : Characters(translation)) {
            const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
            // For a free text, control characters are reported as missing even when the font maps
            // them.
            if (code < 0x20 || !font.supportsCharacter(code))
                missing << Named(c);
        }
        if (!missing.isEmpty())
            warnings_ << Tr("%1: its font \"%2\" has no %3").arg(where, e.FontName, missing.join(QStringLiteral(", ")));
    } else {
        for (const QString& c : Characters(translation))
            if (!PanelShows(c))
                missing << Named(c);
        if (!missing.isEmpty())
            warnings_ << Tr("%1: the panel's font cannot show %2").arg(where, missing.join(QStringLiteral(", ")));
    }
    const TLCD& screen = *e.Screen;
    const TPanelBox now = PanelBox(e);
    const int width = now.W, height = now.H, oldWidth = before.W, oldHeight = before.H;
    const int right = now.X + width, bottom = now.Y + height;
    // The edge warning needs both growth and a new edge overrun: on a screen 320 wide, an element
    // at X 300 growing from 15 to 30 pixels ends at 330 and is reported. An element already past
    // the edge that did not grow gets no warning; growth that stays inside gets the size warning
    // instead.
    if ((right > screen.PanelWidth && width > oldWidth) || (bottom > screen.PanelHeight && height > oldHeight))
        warnings_ << Tr("%1: the translation reaches past the screen's edge (%2 x %3 pixels at %4;%5 on a "
                        "screen of %6 x %7)")
                         .arg(where)
                         .arg(width)
                         .arg(height)
                         .arg(e.PanelX)
                         .arg(e.PanelY)
                         .arg(screen.PanelWidth)
                         .arg(screen.PanelHeight);
    else if (width > oldWidth || height > oldHeight)
        warnings_ << Tr("%1: the translation is %2 x %3 pixels, larger than the element (%4 x %5)")
                         .arg(where)
                         .arg(width)
                         .arg(height)
                         .arg(oldWidth)
                         .arg(oldHeight);
}
