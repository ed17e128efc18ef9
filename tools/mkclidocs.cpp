// Writes tarvolt-cli's manual page and its bash completion from what the program itself prints:
// `tarvolt-cli --help` gives the commands and the global options, `tarvolt-cli COMMAND --help` each
// command's usage line, summary and option list. A command added to the program is in both files
// after the next build; only the hand-written parts (description, exit status, files, examples, the
// completion's logic) live in the templates.
//
// Usage: mkclidocs TARVOLT-CLI MAN-TEMPLATE MAN-OUT COMPLETION-TEMPLATE COMPLETION-OUT

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

[[noreturn]] void Die(const QString& message)
{
    std::fprintf(stderr, "mkclidocs: %s\n", qPrintable(message));
    std::exit(1);
}

QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The sanitizer builds run the program too; what it leaves allocated at exit is no error here.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        Die(QStringLiteral("\"%1 %2\" failed: %3").arg(program, args.join(' '), QString::fromUtf8(p.readAllStandardError())));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One entry of an option or action list: "  -o, --output FILE   the file to write".
struct TEntry
{
    QString Term;        // "-o, --output FILE"
    QString Description; // continuation lines joined
};

// A block of a command's help: a paragraph of text, or a list of entries under an optional heading.
struct TBlock
{
    QString Heading; // "Options:" for a list, empty for a paragraph
    QString Text;
    QList<TEntry> Entries;
};

struct TCommand
{
    QString Name;
    QString Usage;
    QString Summary;
    QList<TBlock> Blocks;
};

const QRegularExpression EntryLine(QStringLiteral("^  (\\S.*?)(?:\\s{2,}(\\S.*))?$"));
const QRegularExpression ContinuationLine(QStringLiteral("^\\s{4,}(\\S.*)$"));

// The text after the usage line and the summary: paragraphs and entry lists.
QList<TBlock> ParseHelp(const QStringList& lines)
{
    QList<TBlock> blocks;
    bool inParagraph = false;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            inParagraph = false;
            continue;
        }
        const QRegularExpressionMatch continuation = ContinuationLine.match(line);
        const QRegularExpressionMatch entry = EntryLine.match(line);
        if (continuation.hasMatch() && !blocks.isEmpty() && !blocks.last().Entries.isEmpty()) {
            QString& d = blocks.last().Entries.last().Description;
            d += (d.isEmpty() ? QString() : QStringLiteral(" ")) + continuation.captured(1);
        } else if (entry.hasMatch() && !continuation.hasMatch()) {
            if (blocks.isEmpty() || (blocks.last().Entries.isEmpty() && blocks.last().Heading.isEmpty()))
                blocks.append(TBlock{QStringLiteral("Options:"), {}, {}});
            blocks.last().Entries.append({entry.captured(1), entry.captured(2)});
            inParagraph = false;
        } else if (!line.startsWith(' ') && line.endsWith(':') && !line.contains(' ')) {
            blocks.append(TBlock{line, {}, {}});
            inParagraph = false;
        } else if (inParagraph) {
            blocks.last().Text += QLatin1Char(' ') + line.trimmed();
        } else {
            blocks.append(TBlock{{}, line.trimmed(), {}});
            inParagraph = true;
        }
    }
    return blocks;
}

struct THelp
{
    QList<TCommand> Commands;
    QList<TEntry> GlobalOptions;
};

THelp ReadHelp(const QString& cli)
{
    THelp help;
    const QStringList lines = Run(cli, {QStringLiteral("--help")}).split('\n');
    const qsizetype start = lines.indexOf(QStringLiteral("Commands:"));
    if (start < 0)
        Die(QStringLiteral("no \"Commands:\" in %1 --help").arg(cli));
    static const QRegularExpression commandLine(QStringLiteral("^  ([a-z][a-z0-9-]*)(?: (.*))?$"));
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = commandLine.match(lines[i]);
        if (m.hasMatch() && i + 1 < lines.size() && ContinuationLine.match(lines[i + 1]).hasMatch()) {
            help.Commands.append({m.captured(1), {}, {}, {}});
            ++i;
        } else if (lines[i].startsWith(QLatin1String("  -"))) {
            const QRegularExpressionMatch e = EntryLine.match(lines[i]);
            help.GlobalOptions.append({e.captured(1), e.captured(2)});
        } else if (ContinuationLine.match(lines[i]).hasMatch() && !help.GlobalOptions.isEmpty()) {
            help.GlobalOptions.last().Description += QLatin1Char(' ') + lines[i].trimmed();
        }
    }
    for (TCommand& c : help.Commands) {
        QStringList own = Run(cli, {c.Name, QStringLiteral("--help")}).split('\n');
        const QString prefix = QStringLiteral("Usage: tarvolt-cli %1").arg(c.Name);
        if (own.isEmpty() || !own.first().startsWith(prefix))
            Die(QStringLiteral("%1 --help does not start with \"%2\"").arg(c.Name, prefix));
        c.Usage = own.takeFirst().mid(prefix.size()).trimmed();
        while (!own.isEmpty() && own.first().trimmed().isEmpty())
            own.removeFirst();
        if (!own.isEmpty())
            c.Summary = own.takeFirst().trimmed();
        c.Blocks = ParseHelp(own);
    }
    return help;
}

// --- The manual page -------------------------------------------------------------------------------

// Text safe for roff: backslashes and hyphens escaped, no line starting with a control character.
QString Roff(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (text.startsWith('.') || text.startsWith('\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// A usage line with the options in bold and the placeholders in italics.
QString RoffUsage(const QString& usage)
{
    QString out;
    static const QRegularExpression token(QStringLiteral("(-{1,2}[A-Za-z][A-Za-z0-9-]*)|([A-Z][A-Za-z0-9.:_-]*)"));
    qsizetype at = 0;
    for (auto it = token.globalMatch(usage); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += Roff(usage.mid(at, m.capturedStart() - at));
        if (m.capturedLength(1) > 0)
            out += QStringLiteral("\\fB") + Roff(m.captured(1)) + QStringLiteral("\\fR");
        else
            out += QStringLiteral("\\fI") + Roff(m.captured(2)) + QStringLiteral("\\fR");
        at = m.capturedEnd();
    }
    return out + Roff(usage.mid(at));
}

QString RoffEntries(const QList<TEntry>& entries)
{
    QString out;
    for (const TEntry& e : entries)
        out += QStringLiteral(".TP\n%1\n%2\n").arg(RoffUsage(e.Term), Roff(e.Description));
    return out;
}

QString ManCommands(const THelp& help)
{
    QString out;
    for (const TCommand& c : help.Commands) {
        out += QStringLiteral(".SS %1\n.B tarvolt\\-cli %2\n%3\n.PP\n%4\n")
                   .arg(Roff(c.Name), Roff(c.Name), RoffUsage(c.Usage), Roff(c.Summary));
        for (const TBlock& b : c.Blocks) {
            if (!b.Entries.isEmpty()) {
                out += QStringLiteral(".PP\n%1\n.RS\n%2.RE\n").arg(Roff(b.Heading), RoffEntries(b.Entries));
            } else if (!b.Heading.isEmpty()) {
                out += QStringLiteral(".PP\n%1\n").arg(Roff(b.Heading));
            } else {
                out += QStringLiteral(".PP\n%1\n").arg(Roff(b.Text));
            }
        }
    }
    return out;
}

QString ManSynopsis(const THelp& help)
{
    QString out;
    for (const TCommand& c : help.Commands)
        out += QStringLiteral(".br\n\\fBtarvolt\\-cli %1\\fR %2\n").arg(Roff(c.Name), RoffUsage(c.Usage));
    return out;
}

// --- The bash completion ---------------------------------------------------------------------------

// What a placeholder stands for, for the completion: project files, pictures, folders, files of one
// extension, one of a few words, or nothing to complete.
QString Kind(const QString& placeholder)
{
    if (placeholder.isEmpty())
        return {};
    if (placeholder.contains('|') && placeholder == placeholder.toLower())
        return QStringLiteral("words:") + QString(placeholder).replace('|', ' ');
    if (placeholder.startsWith(QLatin1String("PROJECT")))
        return QStringLiteral("project");
    if (placeholder.startsWith(QLatin1String("IMAGE")))
        return QStringLiteral("picture");
    if (placeholder == QLatin1String("FOLDER") || placeholder == QLatin1String("DIR"))
        return QStringLiteral("dir");
    static const QRegularExpression named(QStringLiteral("^[A-Z]+\\.([a-z0-9]+)$"));
    const QRegularExpressionMatch m = named.match(placeholder);
    if (m.hasMatch())
        return QStringLiteral("ext:") + m.captured(1);
    if (placeholder == QLatin1String("FILE"))
        return QStringLiteral("file");
    return QStringLiteral("none");
}

struct TCompletion
{
    QStringList Options;           // every option of the command, --help included
    QMap<QString, QString> Values; // option -> kind of its value, for options that take one
    QString First;                 // kind of the first word after the command
};

TCompletion CompletionOf(const TCommand& c)
{
    TCompletion out;
    auto add = [&out](const QString& option, const QString& placeholder, bool fromUsage) {
        if (!out.Options.contains(option))
            out.Options << option;
        // The usage line names the file a command writes more precisely (OUT.png against FILE).
        if (!placeholder.isEmpty() && (fromUsage || !out.Values.contains(option)))
            out.Values[option] = Kind(placeholder);
    };
    QList<QStringList> aliases; // "-o" and "--output" of one entry
    for (const TBlock& b : c.Blocks) {
        for (const TEntry& e : b.Entries) {
            if (!e.Term.startsWith('-'))
                continue;
            const QStringList parts = e.Term.split(QStringLiteral(", "));
            const QString placeholder = parts.last().section(' ', 1, 1);
            QStringList names;
            for (const QString& p : parts)
                add(names.emplaceBack(p.section(' ', 0, 0)), placeholder, false);
            aliases << names;
        }
    }
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s\\[(|])(-{1,2}[a-z][a-z0-9-]*)(?: ([^\\s\\[\\]()|-][^\\s\\[\\]()]*))?"));
    QStringList fromUsage;
    for (auto it = option.globalMatch(c.Usage); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        add(m.captured(1), m.captured(2), true);
        if (!m.captured(2).isEmpty())
            fromUsage << m.captured(1);
    }
    // What the usage line says of one name ("-o OUT.png") holds for its other names too.
    for (const QStringList& names : std::as_const(aliases))
        for (const QString& n : names)
            if (fromUsage.contains(n))
                for (const QString& other : names)
                    out.Values[other] = out.Values[n];
    add(QStringLiteral("--help"), {}, false);

    // The first word: a placeholder, or a choice of actions "(get | set N | ...)".
    const QString usage = c.Usage.trimmed();
    if (usage.startsWith('(')) {
        QStringList words;
        static const QRegularExpression action(QStringLiteral("(?:\\(|\\|)\\s*([a-z][a-z0-9-]*)"));
        for (auto it = action.globalMatch(usage.left(usage.indexOf(')') + 1)); it.hasNext();)
            words << it.next().captured(1);
        out.First = QStringLiteral("words:") + words.join(' ');
    } else if (!usage.isEmpty() && !usage.startsWith('-') && !usage.startsWith('[')) {
        out.First = Kind(usage.section(' ', 0, 0));
    } else {
        out.First = QStringLiteral("none");
    }
    return out;
}

QString CompletionTables(const THelp& help)
{
    QStringList names;
    QString options, values, first;
    for (const TCommand& c : help.Commands) {
        names << c.Name;
        const TCompletion comp = CompletionOf(c);
        options += QStringLiteral("        [%1]=\"%2\"\n").arg(c.Name, comp.Options.join(' '));
        first += QStringLiteral("        [%1]=\"%2\"\n").arg(c.Name, comp.First);
        for (auto it = comp.Values.cbegin(); it != comp.Values.cend(); ++it)
            values += QStringLiteral("        [%1:%2]=\"%3\"\n").arg(c.Name, it.key(), it.value());
    }
    QStringList global;
    for (const TEntry& e : help.GlobalOptions)
        global << e.Term.section(' ', 0, 0).split(QStringLiteral(", ")).first();
    return QStringLiteral("    local commands=\"%1\"\n    local global=\"%2\"\n"
                          "    local -A options=(\n%3    )\n    local -A values=(\n%4    )\n"
                          "    local -A first=(\n%5    )\n")
        .arg(names.join(' '), global.join(' '), options, values, first);
}

QString ReadFile(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        Die(QStringLiteral("cannot read %1").arg(name));
    return QString::fromUtf8(f.readAll());
}

void WriteFile(const QString& name, const QString& text)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        Die(QStringLiteral("cannot write %1").arg(name));
}

QString Fill(QString text, const QMap<QString, QString>& fields, const QString& templateName)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString key = QLatin1Char('%') + it.key() + QLatin1Char('%');
        if (!text.contains(key))
            Die(QStringLiteral("%1 has no %2").arg(templateName, key));
        text.replace(key, it.value());
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        Die(QStringLiteral("usage: mkclidocs TARVOLT-CLI MAN-TEMPLATE MAN-OUT COMPLETION-TEMPLATE COMPLETION-OUT"));
    const THelp help = ReadHelp(args[1]);
    if (help.Commands.isEmpty())
        Die(QStringLiteral("%1 --help lists no command").arg(args[1]));
    QString globalOptions = RoffEntries(help.GlobalOptions);
    WriteFile(args[3], Fill(ReadFile(args[2]),
                            {{QStringLiteral("SYNOPSIS"), ManSynopsis(help)},
                             {QStringLiteral("COMMANDS"), ManCommands(help)},
                             {QStringLiteral("OPTIONS"), globalOptions}},
                            args[2]));
    WriteFile(args[5], Fill(ReadFile(args[4]), {{QStringLiteral("TABLES"), CompletionTables(help)}}, args[4]));
    return 0;
}
