#pragma once

// gettext PO files: the reader of translations and the writer of templates. Translators edit these
// with their own tools, so the reader takes what those tools write (comments of every kind, flags,
// strings split over lines, escapes, a context, the header) and refuses anything else with its line,
// rather than guessing what a damaged file meant.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TPoMessage
{
    bool HasContext = false;
    QString Context;  // msgctxt
    QString Id;       // msgid
    QString Text;     // msgstr: empty while untranslated
    bool Fuzzy = false;
    QStringList References;          // "#:" words
    QStringList ExtractedComments;   // "#." lines
    QStringList TranslatorComments;  // "# " lines
    int Line = 0;                    // the line of its msgid
};

struct TPoCatalog
{
    // The header entry's msgstr (the empty msgid's translation), unescaped.
    QString Header;
    // Every other message of the file in file order; plural messages and obsolete ("#~") ones are
    // not among them.
    std::vector<TPoMessage> Messages;
    // What was read but left out, one line each with its line number (plural forms).
    QStringList Notes;

    // The message for `id` in `context` (or with no context when `context` is null); null when the
    // file has none.
    const TPoMessage* Find(const QString& id, const QString* context = nullptr) const;
    // The header's value for `field` ("Language", "Content-Type"); empty when absent.
    QString HeaderField(const QString& field) const;
};

// Reads a PO file's bytes (UTF-8, an optional byte-order mark). Throws TError
// "FILE: line N: what is wrong" for anything the format does not allow: a line that is no keyword,
// string or comment, a string without its closing quote or with an unknown escape, a message without
// its msgid or msgstr, a message given twice, bytes that are not UTF-8, a charset other than UTF-8.
TPoCatalog ReadPo(const QByteArray& bytes, const QString& fileName);

// One PO string as a keyword's value: quoted and escaped; a text holding line breaks is split after
// each, on lines of its own under an empty first string, as gettext's own tools write it.
QByteArray PoString(const QByteArray& keyword, const QString& text);

// One message of a template: its comments, references, optional context and msgid, and an empty msgstr.
QByteArray PotMessage(const TPoMessage& message);
