/*
 * Reads gettext PO text into a TPoCatalog and writes messages back as PO text. ReadPo splits the
 * bytes into lines and hands each to TReader::Line, which sends comments, keywords and
 * continuation strings into one TPending message. Finish closes that message once a new comment or
 * keyword follows its msgstr, or when End is reached. Finish decodes the message's gathered bytes
 * as UTF-8, then keeps it as the header, drops it as a plural, or adds it to the catalog after a
 * duplicate check. Errors are raised as TPoError with a line number and turned into TError with
 * the file name in ReadPo. Escaped, PoString and PotMessage go the other way, from TPoMessage back
 * to PO lines.
 */
#include "base/pofile.h"

#include "base/terror.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>

namespace {

QString Tr(const char* text)
{
    // Every message is looked up under the one context "pofile".
    return QCoreApplication::translate("pofile", text);
}

// Thrown inside the reader with the line; ReadPo adds the file name.
struct TPoError
{
    // 1-based, counted as ReadPo counts lines after the byte order mark is stripped.
    int Line;
    QString What;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Nothing for a non-hex character, so the \x loop uses the result both as the test and as the
// value.
std::optional<int> HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// The string that starts at `at` (after blanks) and takes the rest of the line, unescaped; its bytes
// are UTF-8 only once the pieces of a field are joined, since an escape may give half a character.
QByteArray ReadString(const QByteArray& line, qsizetype at, int lineNo)
{
    while (at < line.size() && IsSpace(line[at]))
        ++at;
    // The string must open on this line, after blanks only; its keyword was cut off by the caller
    // at `at`.
    if (at >= line.size() || line[at] != '"')
        throw TPoError{lineNo, Tr("a quoted string was expected")};
    ++at;
    QByteArray out;
    for (;;) {
        if (at >= line.size())
            throw TPoError{lineNo, Tr("the string has no closing quote")};
        const char c = line[at++];
        if (c == '"')
            break;
        if (c != '\\') {
            out.append(c);
            continue;
        }
        if (at >= line.size())
            throw TPoError{lineNo, Tr("the string has no closing quote")};
        const char e = line[at++];
        switch (e) {
        case 'n': out.append('\n'); break;
        case 't': out.append('\t'); break;
        case 'r': out.append('\r'); break;
        case 'a': out.append('\a'); break;
        case 'b': out.append('\b'); break;
        case 'f': out.append('\f'); break;
        case 'v': out.append('\v'); break;
        case '\\': case '"': case '\'': case '?': out.append(e); break;
        // Takes at most two hex digits, so "\x41B" gives 'A' followed by a literal 'B', not one
        // large value.
        case 'x': {
            int value = 0, digits = 0;
            while (at < line.size() && HexValue(line[at]) && digits < 2) {
                value = value * 16 + *HexValue(line[at++]);
                ++digits;
            }
            if (digits == 0)
                throw TPoError{lineNo, Tr("\\x without hexadecimal digits")};
            out.append(char(value));
            break;
        }
        default:
            // Up to three octal digits: "\101" gives 65, while "\400" (256) does not fit a byte
            // and is refused.
            if (e >= '0' && e <= '7') {
                int value = e - '0', digits = 1;
                while (at < line.size() && digits < 3 && line[at] >= '0' && line[at] <= '7') {
                    value = value * 8 + (line[at++] - '0');
                    ++digits;
                }
                if (value > 0xFF)
                    throw TPoError{lineNo, Tr("an octal escape beyond \\377")};
                out.append(char(value));
                break;
            }
            throw TPoError{lineNo, Tr("unknown escape \"\\%1\"").arg(QString::fromLatin1(&e, 1))};
        }
    }
    while (at < line.size() && IsSpace(line[at]))
        ++at;
    // Nothing may follow the closing quote, so a trailing comment on a string line is an error
    // too.
    if (at < line.size())
        throw TPoError{lineNo, Tr("text after the string's closing quote")};
    // A NUL can only come from an escape such as \0 or \x00; it is refused because it would cut
    // the text short.
    if (out.contains('\0'))
        throw TPoError{lineNo, Tr("a NUL character in a string")};
    return out;
}

QString Utf8(const QByteArray& bytes, int lineNo)
{
    // Each field is decoded whole, so a character whose bytes are split across escapes or
    // continuation strings still decodes as one.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw TPoError{lineNo, Tr("the text is not UTF-8")};
    return text;
}

// Which field a bare string line continues; Plural and PluralText both go into plural_, which is
// thrown away.
enum class Field { None, Context, Id, Plural, Text, PluralText };

// The message being read, from its first comment to its last string.
struct TPending
{
    TPoMessage Message;
    bool Started = false; // a comment or keyword of it was read
    bool HasId = false, HasText = false, Plural = false;
    int PluralCount = 0;
    int FirstLine = 0;
    int ContextLine = 0;
    Field Current = Field::None;
    QByteArray Context, Id, Text;
    int ContextFrom = 0, IdFrom = 0, TextFrom = 0; // first line of each, for their UTF-8 check
};

class TReader
{
  public:
    TPoCatalog Catalog;

    // Lines arrive without their '\n'; `no` is the 1-based line number used in every error.
    void Line(QByteArray line, int no)
    {
        // Strips the '\r' of CRLF files so that it is not taken as text after a closing quote.
        if (line.endsWith('\r'))
            line.chop(1);
        qsizetype at = 0;
        while (at < line.size() && IsSpace(line[at]))
            ++at;
        if (at == line.size()) {
            // A blank line ends the string being read: a string after it belongs to nothing.
            p_.Current = Field::None;
            return;
        }
        if (line.mid(at).startsWith("#~"))
            return; // obsolete messages: a tool keeps them for later; they translate nothing
        // A comment starts the next message, so a finished message (one with a msgstr) is closed
        // first; a half-read message cannot take a comment.
        if (line[at] == '#') {
            if (p_.HasText)
                Finish();
            else if (p_.HasId)
                throw TPoError{no, Tr("a comment inside a message: the msgid of line %1 has no msgstr")
                                       .arg(p_.Message.Line)};
            else if (p_.Message.HasContext)
                throw TPoError{no, Tr("a comment after a msgctxt: its msgid is missing")};
            Comment(line.mid(at), no);
            return;
        }
        // A continuation string is appended as raw bytes, since its UTF-8 is checked only when the
        // field is complete.
        if (line[at] == '"') {
            QByteArray* field = p_.Current == Field::Context ? &p_.Context
                                : p_.Current == Field::Id    ? &p_.Id
                                : p_.Current == Field::Text  ? &p_.Text
                                : p_.Current == Field::None  ? nullptr
                                                             : &plural_;
            if (!field)
                throw TPoError{no, Tr("a string that belongs to no keyword")};
            field->append(ReadString(line, at, no));
            return;
        }
        // The keyword ends at a blank or a quote, so `msgid"x"` reads the same as `msgid "x"`.
        qsizetype end = at;
        while (end < line.size() && !IsSpace(line[end]) && line[end] != '"')
            ++end;
        Keyword(line.mid(at, end - at), line, end, no);
    }

    void End(int lastLine)
    {
        if (p_.HasText)
            Finish();
        else if (p_.HasId)
            throw TPoError{lastLine, Tr("the file ends inside a message: the msgid of line %1 has no msgstr")
                                         .arg(p_.Message.Line)};
        else if (p_.Message.HasContext)
            throw TPoError{lastLine, Tr("the file ends after a msgctxt without its msgid")};
        // Without a header no charset is named and the file is read as UTF-8.
        if (!headerSeen_)
            return;
        // A template's placeholder ("CHARSET") is read as UTF-8, as is a file that names none.
        static const QRegularExpression charsetRe(QStringLiteral("charset\\s*=\\s*([^\\s;]+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = charsetRe.match(Catalog.HeaderField(QStringLiteral("Content-Type")));
        if (!m.hasMatch())
            return;
        const QString charset = m.captured(1).toUpper();
        // Only spellings of UTF-8, ASCII (a subset of UTF-8) and the template placeholder pass;
        // any other charset is refused.
        if (charset != QLatin1String("UTF-8") && charset != QLatin1String("UTF8") &&
            charset != QLatin1String("CHARSET") && charset != QLatin1String("ASCII") &&
            charset != QLatin1String("US-ASCII"))
            throw TPoError{headerLine_, Tr("the header names the charset \"%1\"; only UTF-8 files are read "
                                           "(save the file as UTF-8)")
                                            .arg(m.captured(1))};
    }

  private:
    TPending p_;
    QByteArray plural_; // msgid_plural and msgstr[N]: read, then dropped
    // Each message's key as built in Finish, mapped to the line of its msgid, for reporting
    // duplicates.
    QHash<QString, int> seen_;
    bool headerSeen_ = false;
    int headerLine_ = 0;

    void Comment(const QByteArray& line, int no)
    {
        if (!p_.Started)
            p_.FirstLine = no;
        p_.Started = true;
        // A lone "#" has no second byte and counts as a translator comment.
        const char kind = line.size() > 1 ? line[1] : ' ';
        // After the kind's mark; a translator comment has none (its second byte may begin a character).
        const bool marked = kind == ',' || kind == ':' || kind == '.' || kind == '|';
        // For "# note" only the '#' is skipped; the blank that follows is removed by trimmed(),
        // giving "note".
        const QString rest = Utf8(line.mid(marked ? 2 : 1), no).trimmed();
        switch (kind) {
        case ',':
            // "#, fuzzy, c-format" sets Fuzzy; every other flag is ignored.
            for (const QString& flag : rest.split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (flag.trimmed() == QLatin1String("fuzzy"))
                    p_.Message.Fuzzy = true;
            break;
        case ':':
            // "#: a.cpp:3 b.cpp:9" adds two references.
            p_.Message.References += rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            break;
        case '.':
            p_.Message.ExtractedComments += rest;
            break;
        case '|':
            break; // the previous msgid of a fuzzy message
        default:
            p_.Message.TranslatorComments += rest;
            break;
        }
    }

    void Keyword(const QByteArray& word, const QByteArray& line, qsizetype at, int no)
    {
        // A msgctxt after a complete message begins a new one; it must come before its msgid.
        if (word == "msgctxt") {
            if (p_.HasText)
                Finish();
            else if (p_.HasId || p_.Message.HasContext)
                throw TPoError{no, Tr("msgctxt inside a message")};
            Start(no);
            p_.Message.HasContext = true;
            p_.ContextLine = no;
            p_.ContextFrom = no;
            p_.Context = ReadString(line, at, no);
            p_.Current = Field::Context;
        } else if (word == "msgid") {
            // A msgid after a msgctxt continues that message, because only HasId, not HasContext,
            // counts as a second msgid.
            if (p_.HasText)
                Finish();
            else if (p_.HasId)
                throw TPoError{no, Tr("a second msgid: the msgid of line %1 has no msgstr").arg(p_.Message.Line)};
            Start(no);
            p_.HasId = true;
            p_.Message.Line = no;
            p_.IdFrom = no;
            p_.Id = ReadString(line, at, no);
            p_.Current = Field::Id;
        } else if (word == "msgid_plural") {
            if (!p_.HasId || p_.HasText || p_.Plural)
                throw TPoError{no, Tr("msgid_plural without its msgid")};
            p_.Plural = true;
            plural_ = ReadString(line, at, no);
            p_.Current = Field::Plural;
        } else if (word == "msgstr") {
            if (!p_.HasId || p_.HasText)
                throw TPoError{no, Tr("msgstr without its msgid")};
            // A message with msgid_plural takes only indexed msgstr[N] lines.
            if (p_.Plural)
                throw TPoError{no, Tr("a plural message takes msgstr[0], msgstr[1], ...")};
            p_.HasText = true;
            p_.TextFrom = no;
            p_.Text = ReadString(line, at, no);
            p_.Current = Field::Text;
        } else if (word.startsWith("msgstr[") && word.endsWith(']')) {
            bool ok = false;
            // For "msgstr[1]" (9 bytes), mid(7, 1) is "1"; the indices must run 0, 1, 2, ... in
            // order.
            const int n = word.mid(7, word.size() - 8).toInt(&ok);
            if (!p_.Plural)
                throw TPoError{no, Tr("msgstr[N] in a message without msgid_plural")};
            if (!ok || n != p_.PluralCount)
                throw TPoError{no, Tr("msgstr[%1] expected").arg(p_.PluralCount)};
            ++p_.PluralCount;
            p_.HasText = true;
            plural_ = ReadString(line, at, no);
            p_.Current = Field::PluralText;
        } else {
            throw TPoError{no, Tr("a keyword (msgctxt, msgid, msgstr), a string or a comment was expected")};
        }
    }

    void Start(int no)
    {
        if (!p_.Started)
            p_.FirstLine = no;
        p_.Started = true;
    }

    void Finish()
    {
        // The message is moved out before the pending state is reset below, which also resets its
        // keyword flags.
        TPoMessage m = std::move(p_.Message);
        // A decoding error is reported at the first line of the field that holds it.
        m.Context = Utf8(p_.Context, p_.ContextFrom);
        m.Id = Utf8(p_.Id, p_.IdFrom);
        m.Text = Utf8(p_.Text, p_.TextFrom);
        const bool plural = p_.Plural;
        p_ = TPending{};
        plural_.clear();
        // Plurals are decoded first, so bad UTF-8 is still reported, but they are neither checked
        // for duplicates nor kept; only a note records them.
        if (plural) {
            Catalog.Notes << Tr("line %1: plural forms are not used by the screens; \"%2\" is left out")
                                 .arg(m.Line)
                                 .arg(m.Id);
            return;
        }
        // A message with no context and an empty msgid is the header; its msgstr becomes
        // Catalog.Header.
        if (!m.HasContext && m.Id.isEmpty()) {
            if (headerSeen_)
                throw TPoError{m.Line, Tr("a second header (an empty msgid); the first is at line %1")
                                           .arg(headerLine_)};
            headerSeen_ = true;
            headerLine_ = m.Line;
            Catalog.Header = m.Text;
            return;
        }
        // The "1"/"0" prefix keeps an empty context apart from none: context "a" with id "b" gives
        // "1a" + QChar(4) + "b", while id "b" alone gives "0" + QChar(4) + "b".
        const QString key = (m.HasContext ? QStringLiteral("1") + m.Context : QStringLiteral("0")) +
                            QChar(4) + m.Id;
        const auto earlier = seen_.constFind(key);
        if (earlier != seen_.constEnd())
            throw TPoError{m.Line, Tr("this message is given twice; the first is at line %1").arg(*earlier)};
        seen_.insert(key, m.Line);
        Catalog.Messages.push_back(std::move(m));
    }
};

QByteArray Escaped(const QString& text)
{
    QByteArray out;
    // Works on the UTF-8 bytes; bytes of multibyte characters are 0x80 or above and pass through
    // unchanged.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (quint8(c) >= 0x20 && c != 0x7F) {
                out += c;
                break;
            }
            // Other control characters as octal escapes, which every reader takes.
            const unsigned v = quint8(c);
            // Always three digits, so a following digit cannot join the escape: 0x01 becomes
            // "\001" and 0x7F becomes "\177".
            out += '\\';
            out += char('0' + (v >> 6));
            out += char('0' + ((v >> 3) & 7));
            out += char('0' + (v & 7));
        }
    }
    return out;
}

} // namespace

// A linear scan. A null context matches only messages without one; a given context, even an empty
// one, matches only messages with that context. The pointer is into Messages and is valid only
// while Messages is unchanged.
const TPoMessage* TPoCatalog::Find(const QString& id, const QString* context) const
{
    for (const TPoMessage& m : Messages)
        if (m.Id == id && m.HasContext == (context != nullptr) && (!context || m.Context == *context))
            return &m;
    return nullptr;
}

// Returns the value of the first "Name: value" line whose name matches regardless of case; lines
// that start with ':' never match. Gives an empty string when no line matches.
QString TPoCatalog::HeaderField(const QString& field) const
{
    for (const QString& line : Header.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0 && line.left(colon).trimmed().compare(field, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

TPoCatalog ReadPo(const QByteArray& bytes, const QString& fileName)
{
    TReader reader;
    int no = 0;
    try {
        const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        qsizetype from = 0;
        while (from < text.size()) {
            // A last line without '\n' is still read, and a final '\n' adds no extra empty line,
            // since the loop stops at the end of the text.
            qsizetype end = text.indexOf('\n', from);
            if (end < 0)
                end = text.size();
            ++no;
            reader.Line(text.mid(from, end - from), no);
            from = end + 1;
        }
        reader.End(qMax(no, 1));
    } catch (const TPoError& e) {
        throw TError(QStringLiteral("%1: ").arg(fileName) + Tr("line %1: %2").arg(e.Line).arg(e.What));
    }
    return std::move(reader.Catalog);
}

// Writes `keyword "text"` on one line when the text has no line break or only a trailing one.
// Otherwise it writes an empty first string and one string per line: "a\nb" gives `msgid ""`, then
// `"a\n"`, then `"b"`.
QByteArray PoString(const QByteArray& keyword, const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() <= 1 || (lines.size() == 2 && lines.last().isEmpty()))
        return keyword + " \"" + Escaped(text) + "\"\n";
    QByteArray out = keyword + " \"\"\n";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        // The empty piece after a final '\n' is skipped, because the line before it already ends
        // with "\n".
        if (last && lines[i].isEmpty())
            break;
        out += '"' + Escaped(last ? lines[i] : lines[i] + QLatin1Char('\n')) + "\"\n";
    }
    return out;
}

// Writes the parts in the order the reader expects: translator comments, extracted comments,
// references, then msgctxt, msgid and msgstr.
QByteArray PotMessage(const TPoMessage& message)
{
    QByteArray out;
    for (const QString& c : message.TranslatorComments)
        out += (c.isEmpty() ? QByteArray("#") : "# " + c.toUtf8()) + '\n';
    for (const QString& c : message.ExtractedComments)
        out += "#. " + c.toUtf8() + '\n';
    if (!message.References.isEmpty())
        out += "#: " + message.References.join(QLatin1Char(' ')).toUtf8() + '\n';
    if (message.HasContext)
        out += PoString("msgctxt", message.Context);
    out += PoString("msgid", message.Id);
    out += PoString("msgstr", message.Text);
    return out;
}
