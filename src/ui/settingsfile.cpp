/*
 * Reads and writes single values of an INI file, loading the whole file as bytes on every call.
 * SplitLines tags each line as a section header, a key or other and records byte offsets.
 * SectionRange narrows those lines to one section. Lookup and Assign work on these offsets, so
 * Assign splices only the new value bytes into the original text. Reads go through Text and
 * Lookup; writes go through Text, Assign and an atomic replacement of the whole file, and nothing
 * but the path is kept between calls. PathFor and DefaultPath choose where the file lives.
 */
#include "ui/settingsfile.h"

#include "base/atomicfile.h"
#include "base/datafolders.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// One line of INI text: where it starts, where its content ends (before the line break) and where
// the next line starts.
struct TIniLine
{
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    qsizetype begin = 0, end = 0, next = 0;
    QString name;             // the section's or the key's name
    qsizetype valueBegin = 0; // a key line: just after its '='
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Example: "a=1\r\n[S]" gives a key line with begin 0, end 3 (the '\r' is dropped), next 5 and
// valueBegin 2. It then gives a section line "S" with begin 5 and end = next = 8.
QList<TIniLine> SplitLines(const QByteArray& text)
{
    QList<TIniLine> lines;
    qsizetype pos = 0;
    // A byte-order mark belongs to no line's content.
    if (text.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    while (pos < text.size()) {
        TIniLine line;
        line.begin = pos;
        qsizetype nl = text.indexOf('\n', pos);
        line.next = nl < 0 ? text.size() : nl + 1;
        line.end = nl < 0 ? text.size() : nl;
        // The end > begin check keeps an empty "\n" line from reading the byte before it.
        if (line.end > line.begin && text[line.end - 1] == '\r')
            --line.end;
        const QByteArray content = text.mid(line.begin, line.end - line.begin);
        const QByteArray trimmed = content.trimmed();
        if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            // The text starts with '[', so close is 0 only if that is its ']'. A line such as
            // "[abc" with no ']' stays Other and does not end the section before it.
            if (close > 0) {
                line.kind = TIniLine::Section;
                line.name = QString::fromUtf8(trimmed.mid(1, close - 1)).trimmed();
            }
        } else if (!trimmed.isEmpty() && !trimmed.startsWith(';') && !trimmed.startsWith('#')) {
            // The '=' is searched in the untrimmed content, so valueBegin is a true offset into
            // text. The first '=' splits the line, and any later '=' belongs to the value.
            const qsizetype eq = content.indexOf('=');
            if (eq >= 0) {
                line.kind = TIniLine::Key;
                line.name = QString::fromUtf8(content.left(eq)).trimmed();
                line.valueBegin = line.begin + eq + 1;
            }
        }
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines of `section`'s first occurrence: [first, last) index range after its header; first is
// -1 when the section is missing.
std::pair<qsizetype, qsizetype> SectionRange(const QList<TIniLine>& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != TIniLine::Section || !SameName(lines[i].name, section))
            continue;
        qsizetype j = i + 1;
        // The range stops at the next header of any name. A second "[S]" further down is never
        // looked at.
        while (j < lines.size() && lines[j].kind != TIniLine::Section)
            ++j;
        return {i + 1, j};
    }
    return {-1, -1};
}

// The file's own line break: that of its first line, else the platform's.
QByteArray LineBreak(const QByteArray& text)
{
    const qsizetype nl = text.indexOf('\n');
    // nl > 0 keeps a '\n' at offset 0 from indexing before the text.
    if (nl > 0 && text[nl - 1] == '\r')
        return "\r\n";
    if (nl >= 0)
        return "\n";
    // Empty text, or a single line without a break, gets the platform's break.
    return Platform::LineBreak();
}

} // namespace

bool TSettingsFile::ParseInteger(const QString& text, qint64& value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    // "0X1f" gives 31 and "12" gives 12. When the parse fails, value is left untouched.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

std::optional<QString> TSettingsFile::Lookup(const QByteArray& text, const QString& section,
                                             const QString& key)
{
    const QList<TIniLine> lines = SplitLines(text);
    const auto [first, last] = SectionRange(lines, section);
    if (first < 0)
        return std::nullopt;
    for (qsizetype i = first; i < last; ++i) {
        const TIniLine& line = lines[i];
        if (line.kind == TIniLine::Key && SameName(line.name, key))
            return QString::fromUtf8(text.mid(line.valueBegin, line.end - line.valueBegin).trimmed());
    }
    return std::nullopt;
}

QByteArray TSettingsFile::Assign(const QByteArray& text, const QString& section, const QString& key,
                                 const QString& value)
{
    QByteArray bytes = value.toUtf8();
    // "a\nb" is written as "a".
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            bytes.truncate(i);
            break;
        }
    }
    const QByteArray eol = LineBreak(text);
    const QByteArray keyLine = key.toUtf8() + '=' + bytes;

    const QList<TIniLine> lines = SplitLines(text);
    const auto [first, last] = SectionRange(lines, section);
    // With empty text the result is "[S]", a break, "k=v" and a break, using the platform's break.
    if (first < 0) {
        QByteArray out = text;
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += eol;
        return out + '[' + section.toUtf8() + ']' + eol + keyLine + eol;
    }
    for (qsizetype i = first; i < last; ++i) {
        const TIniLine& line = lines[i];
        if (line.kind == TIniLine::Key && SameName(line.name, key)) {
            // The key as the file spells it, and the blanks after its '=', stay.
            qsizetype valueAt = line.valueBegin;
            while (valueAt < line.end && IsBlank(text[valueAt]))
                ++valueAt;
            // text.mid(line.end) keeps the line's own break, so a CRLF line stays CRLF. Example:
            // "[S]\nk = 5\n" with value 7: the '=' is at 5, so the blank is skipped to 7, giving
            // "[S]\nk = 7\n".
            return text.left(valueAt) + bytes + text.mid(line.end);
        }
    }
    // A new key goes after the section's last key, else right after its header, so that blank lines
    // and comments that end the section stay where they are.
    qsizetype after = first - 1;
    for (qsizetype i = first; i < last; ++i)
        if (lines[i].kind == TIniLine::Key)
            after = i;
    const TIniLine& line = lines[after];
    QByteArray out = text.left(line.next);
    // The added key line must not run on from the text's last line.
    if (!out.endsWith('\n')) // the text's last line has no line break
        out += eol;
    return out + keyLine + eol + text.mid(line.next);
}

// A missing or unreadable file gives empty text. Reads then return their fallbacks, and a write
// starts a new file.
QByteArray TSettingsFile::Text() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

qint64 TSettingsFile::ReadInteger(const QString& section, const QString& key, qint64 fallback) const
{
    const std::optional<QString> text = Lookup(Text(), section, key);
    // ParseInteger writes value only on success; the fallback is returned otherwise anyway.
    qint64 value = fallback;
    if (text && ParseInteger(*text, value))
        return value;
    return fallback;
}

bool TSettingsFile::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    // Any nonzero number reads as true. A value such as "true" is not a number, so it gives the
    // fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

QString TSettingsFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    return Lookup(Text(), section, key).value_or(fallback);
}

bool TSettingsFile::WriteInteger(const QString& section, const QString& key, qint64 value) const
{
    return WriteString(section, key, QString::number(value));
}

bool TSettingsFile::WriteBool(const QString& section, const QString& key, bool value) const
{
    return WriteInteger(section, key, value ? 1 : 0);
}

bool TSettingsFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    const QByteArray before = Text();
    const QByteArray after = Assign(before, section, key, value);
    // An unchanged text is not rewritten when the file already exists. Assign always adds the
    // section to empty text, so a missing file is always created.
    if (after == before && QFileInfo::exists(path_))
        return true;
    QString why;
    // Only the success flag is returned; the reason is dropped.
    return WriteFileAtomic(path_, after, &why);
}

QString TSettingsFile::PathFor(const QString& executable, const QString& configFolder)
{
    const QFileInfo exe(executable);
    const QString name = exe.completeBaseName() + QStringLiteral(".ini");
    // The file goes beside the executable only when that folder can take new files and is not an
    // installed program folder.
    if (Platform::CanCreateFilesIn(exe.absolutePath()) && !IsInstalledProgramFolder(exe.absolutePath()))
        return QDir(exe.absolutePath()).filePath(name);
    return QDir(configFolder).filePath(name);
}

QString TSettingsFile::DefaultPath()
{
    const QString config = Platform::UserSettingsFolder();
    const QString path = PathFor(QCoreApplication::applicationFilePath(), config);
    // The folder is created only when the path lies inside it.
    if (path.startsWith(config + QLatin1Char('/')))
        QDir().mkpath(config);
    return path;
}
