// What the package brings besides the programs: the manual page, the completion, the guide.
//
// tarvolt-cli's --help is the one source of its command list: the manual page and the bash completion
// are made from it at build time, and the user guide's command table must say the same. These tests
// name what is missing where, so that a command added to the program shows where else it must go.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "testutil.h"

namespace {

const QString Cli = QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-cli");
const QString ManPage = QStringLiteral(TARVOLT_BIN_DIR "/../share/man/man1/tarvolt-cli.1");
const QString Completion = QStringLiteral(TARVOLT_BIN_DIR "/../share/bash-completion/completions/tarvolt-cli");
// The document whose table lists the commands for readers.
const QString GuideName = QStringLiteral("docs/user-guide.md");
const QString Guide = testutil::FixturePath(QStringLiteral("../../") + GuideName);

// Runs tarvolt-cli with args, waits up to 60 seconds, and returns its standard output. A timeout
// or a non-zero exit fails the calling test, but whatever output there was is still returned.
QString RunCli(const QStringList& args)
{
    QProcess p;
    p.start(Cli, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << "tarvolt-cli " << args.join(' ').toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The commands and their usage lines, as `tarvolt-cli --help` lists them.
QMap<QString, QString> HelpCommands()
{
    QMap<QString, QString> commands;
    const QStringList lines = RunCli({QStringLiteral("--help")}).split('\n');
    // A command line is two spaces and a lower-case name, then optionally one space and a usage.
    // With no usage, the second capture is empty.
    static const QRegularExpression command(QStringLiteral("^  ([a-z][a-z0-9-]*)(?: (.*))?$"));
    // The last line is never taken as a command, since it has no following line to check.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch m = command.match(lines[i]);
        // A match counts only when the next line is indented six spaces, as a description is.
        // Other two-space lines are skipped. Example: "  render FILE [--zoom N]" followed by "
        // Draws ..." gives render -> "FILE [--zoom N]".
        if (m.hasMatch() && lines[i + 1].startsWith(QLatin1String("      ")))
            commands.insert(m.captured(1), m.captured(2));
    }
    return commands;
}

// The options a usage line or an option list names ("--zoom", "-o").
QSet<QString> OptionsIn(const QString& text, const QRegularExpression& pattern)
{
    QSet<QString> found;
    // captured(1) is the option alone, without the character the pattern matched before it.
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured(1));
    return found;
}

// An option in a usage line starts the text or follows a space, '[', '(' or '|'. So the hyphen
// inside a name such as set-interval is not taken, while "[--zoom N]" yields --zoom.
const QRegularExpression UsageOption(QStringLiteral("(?:^|[\\s\\[(|])(-{1,2}[a-z][a-z0-9-]*)"));
// Option list lines: "  -o, --output FILE   ...", "  --strict   ...".
const QRegularExpression ListedOption(QStringLiteral("(?:^  |, )(-{1,2}[a-z][a-z0-9-]*)"),
                                      QRegularExpression::MultilineOption);

TEST(CliDocs, HelpListsCommandsWithTheirOptionsDescribed)
{
    const QMap<QString, QString> commands = HelpCommands();
    // The commands the program had when this test was written: a parser that finds none finds no fault.
    for (const char* known : {"check", "convert", "device", "download", "export", "generate", "import", "info",
                              "preview", "render"})
        EXPECT_TRUE(commands.contains(QLatin1String(known))) << known << " is missing from tarvolt-cli --help";
    // Each command's own --help must describe every option its usage line shows. Its usage line
    // must also show every option that help describes.
    for (auto it = commands.cbegin(); it != commands.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QString help = RunCli({it.key(), QStringLiteral("--help")});
        const QSet<QString> inUsage = OptionsIn(it.value(), UsageOption);
        const QSet<QString> listed = OptionsIn(help, ListedOption);
        for (const QString& o : inUsage)
            EXPECT_TRUE(listed.contains(o))
                << o.toStdString() << " is in the usage line of \"" << it.key().toStdString()
                << "\" but \"tarvolt-cli " << it.key().toStdString()
                << " --help\" does not describe it: add it to the command's Help text in src/cli";
        // -o and --output may be described without appearing in the usage line.
        for (const QString& o : listed)
            EXPECT_TRUE(inUsage.contains(o) || o == QLatin1String("-o") || o == QLatin1String("--output"))
                << o.toStdString() << " is described by \"tarvolt-cli " << it.key().toStdString()
                << " --help\" but missing from its usage line";
    }
}

TEST(CliDocs, TheManualPageHoldsEveryCommandAndOption)
{
    // Roff writes hyphens as \-. Undoing that lets the plain option names be searched.
    const QString man = QString::fromUtf8(testutil::ReadAll(ManPage)).replace(QLatin1String("\\-"), QLatin1String("-"));
    // An empty or unreadable page stops the test here, before every command would fail on it.
    ASSERT_FALSE(man.isEmpty()) << ManPage.toStdString();
    const QMap<QString, QString> commands = HelpCommands();
    for (auto it = commands.cbegin(); it != commands.cend(); ++it) {
        // A command's section starts at its .SS heading line. The trailing newline keeps "import"
        // from matching ".SS import-set".
        const int at = int(man.indexOf(QStringLiteral(".SS ") + it.key() + QLatin1Char('\n')));
        EXPECT_GE(at, 0) << "command \"" << it.key().toStdString()
                         << "\" is in tarvolt-cli --help but not in the manual page " << ManPage.toStdString();
        // Without a section there is nothing to search; the failure above already names the
        // command.
        if (at < 0)
            continue;
        // The command's section runs to the next one.
        const qsizetype end = man.indexOf(QLatin1String("\n.S"), at + 1);
        // Searching for "\n.S" from at + 1 stops at the next .SS or .SH heading. When none
        // follows, mid with -1 takes the rest of the page.
        const QString section = man.mid(at, end < 0 ? -1 : end - at);
        const QString help = RunCli({it.key(), QStringLiteral("--help")});
        // Both the options the command's help lists and those its usage line names must appear in
        // its section. QSet + joins them, so each is checked once.
        for (const QString& o : OptionsIn(help, ListedOption) + OptionsIn(it.value(), UsageOption))
            EXPECT_TRUE(section.contains(o)) << "option " << o.toStdString() << " of \"" << it.key().toStdString()
                                             << "\" is missing from its section of the manual page";
    }
    // Beside the commands, the page must have these top-level sections and mention --version.
    for (const char* section : {".SH EXIT STATUS", ".SH FILES", ".SH EXAMPLES", ".SH OPTIONS"})
        EXPECT_TRUE(man.contains(QLatin1String(section))) << section;
    EXPECT_TRUE(man.contains(QLatin1String("--version")));
}

// The designer's manual page is written by hand: it must name every option the program takes.
TEST(CliDocs, TheDesignersManualPageNamesEveryOption)
{
    QProcess designer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the designer, a graphical program, print its help without a
    // display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    designer.setProcessEnvironment(env);
    designer.start(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt-designer"), {QStringLiteral("--help")});
    // Only the output is used; the exit code is not checked here.
    ASSERT_TRUE(designer.waitForFinished(60000));
    const QString help = QString::fromUtf8(designer.readAllStandardOutput());
    const QString page = QStringLiteral(TARVOLT_BIN_DIR "/../share/man/man1/tarvolt-designer.1");
    const QString man = QString::fromUtf8(testutil::ReadAll(page)).replace(QLatin1String("\\-"), QLatin1String("-"));
    const QSet<QString> options = OptionsIn(help, ListedOption);
    // A known option guards against a help format the pattern no longer reads, which would leave
    // the loop checking nothing.
    EXPECT_TRUE(options.contains(QStringLiteral("--splash"))) << help.toStdString();
    for (const QString& o : options)
        EXPECT_TRUE(man.contains(o)) << "option " << o.toStdString() << " of tarvolt-designer --help is not in "
                                     << page.toStdString();
}

// The rows of the guide's command table: "| `NAME USAGE` | what it does |".
QMap<QString, QString> GuideCommands()
{
    QMap<QString, QString> rows;
    const QStringList lines = QString::fromUtf8(testutil::ReadAll(Guide)).split('\n');
    // The header must match the whole line exactly. Without it the map stays empty, and the table
    // test stops at its assert.
    const qsizetype header = lines.indexOf(QStringLiteral("| Command | What it does |"));
    if (header < 0)
        return rows;
    // The name is the first word inside the backticks and the usage is the rest. The usage is
    // matched lazily up to the first "` |", so the description column is not captured.
    static const QRegularExpression row(QStringLiteral("^\\| `([a-z][a-z0-9-]*) ?(.*?)` \\|"));
    // Rows start two lines after the header, past the separator line. The table ends at the first
    // line not starting with '|'.
    for (qsizetype i = header + 2; i < lines.size() && lines[i].startsWith('|'); ++i) {
        const QRegularExpressionMatch m = row.match(lines[i]);
        if (m.hasMatch())
            rows.insert(m.captured(1), QString(m.captured(2)).replace(QLatin1String("\\|"), QLatin1String("|")));
    }
    return rows;
}

TEST(CliDocs, TheGuidesCommandTableAgreesWithHelp)
{
    const QMap<QString, QString> help = HelpCommands();
    const QMap<QString, QString> guide = GuideCommands();
    // An empty map means the header was not found. Going on would only repeat that finding for
    // every command.
    ASSERT_FALSE(guide.isEmpty()) << GuideName.toStdString() << " has no table headed \"| Command | What it does |\"";
    // Every help command needs a row with the same usage. The failure message spells out the row
    // to add.
    for (auto it = help.cbegin(); it != help.cend(); ++it) {
        if (!guide.contains(it.key()))
            ADD_FAILURE() << "command \"" << it.key().toStdString() << "\" (tarvolt-cli --help) has no row in the "
                          << "command table of " << GuideName.toStdString() << ": add | `" << it.key().toStdString()
                          << ' ' << it.value().toStdString() << "` | ... |";
        else
            EXPECT_EQ(guide[it.key()].toStdString(), it.value().toStdString())
                << "the usage of \"" << it.key().toStdString() << "\" in " << GuideName.toStdString()
                << " differs from tarvolt-cli --help";
    }
    // The reverse also holds: a row for a command the program does not list fails.
    for (auto it = guide.cbegin(); it != guide.cend(); ++it)
        EXPECT_TRUE(help.contains(it.key())) << GuideName.toStdString() << " lists \"" << it.key().toStdString()
                                             << "\", which tarvolt-cli --help does not";
}

// What the completion offers for `line` (the word under the cursor is the last one, empty after a
// trailing space), run in `folder` by a bash that has loaded the completion file.
QStringList Complete(const QString& line, const QString& folder)
{
    // A trailing space splits into a last empty word, which is the word being completed.
    // "tarvolt-cli " gives ("tarvolt-cli", "") and COMP_CWORD 1.
    QStringList words = line.split(' ');
    // The script exits with 3 when the completion file cannot be sourced or the folder entered.
    // The exit-code check below then reports it with bash's error output.
    QString script = QStringLiteral("source '%1' || exit 3\ncd '%2' || exit 3\nCOMP_WORDS=(").arg(Completion, folder);
    for (const QString& w : words)
        script += QStringLiteral("'%1' ").arg(w);
    // COMP_CWORD is the index of the last word. The completion function's errors are discarded,
    // and COMPREPLY is printed one entry per line.
    script += QStringLiteral(")\nCOMP_CWORD=%1\n_tarvolt_cli 2>/dev/null\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n")
                  .arg(words.size() - 1);
    QProcess bash;
    // --norc keeps the user's own bash setup from adding or changing completions.
    bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script});
    EXPECT_TRUE(bash.waitForFinished(30000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    // An empty COMPREPLY prints a single newline, which SkipEmptyParts drops, so no candidates
    // give an empty list. Sorting makes the comparison independent of the completion's order.
    QStringList out = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    out.sort();
    return out;
}

TEST(CliDocs, BashCompletesCommandsOptionsAndFilesByKind)
{
    // Files of each kind the cases tell apart, plus one folder. Each file holds only "x", as only
    // names are completed.
    QTemporaryDir dir;
    for (const char* name : {"lathe.lcd", "mill.JSON", "notes.txt", "logo.jpg", "wheel.bmp", "shot.png", "raw.bin"})
        testutil::WriteAll(dir.filePath(QLatin1String(name)), "x");
    QDir(dir.path()).mkdir(QStringLiteral("set"));

    struct Case
    {
        const char* line;
        QStringList expected;
    };
    const QStringList folders{"set"};
    // Expected lists are written sorted, because Complete sorts its output. The set folder appears
    // wherever file names are completed. mill.JSON among the projects shows the extension is
    // matched regardless of case.
    const Case cases[] = {
        {"tarvolt-cli ge", {"generate"}},
        {"tarvolt-cli d", {"decode", "device", "download"}},
        {"tarvolt-cli import-set ", folders},
        {"tarvolt-cli generate lathe.lcd --l", {"--language"}},
        {"tarvolt-cli --v", {"--version"}},
        {"tarvolt-cli render --p", {"--power-fail"}},
        {"tarvolt-cli generate --s", {"--splash", "--strict"}},
        {"tarvolt-cli generate ", {"lathe.lcd", "mill.JSON", "set"}},
        {"tarvolt-cli info l", {"lathe.lcd"}},
        {"tarvolt-cli convert ", {"logo.jpg", "set", "shot.png", "wheel.bmp"}},
        {"tarvolt-cli convert logo.jpg -o ", {"raw.bin", "set"}},
        {"tarvolt-cli render lathe.lcd --output ", {"set", "shot.png"}},
        {"tarvolt-cli render lathe.lcd --zoom ", {}},
        {"tarvolt-cli export lathe.lcd -o ", {"mill.JSON", "set"}},
        {"tarvolt-cli generate lathe.lcd --splash ", {"logo.jpg", "set", "shot.png", "wheel.bmp"}},
        {"tarvolt-cli generate lathe.lcd --output ", folders},
        {"tarvolt-cli preview ", folders},
        {"tarvolt-cli preview set --leds ", {"off", "on"}},
        {"tarvolt-cli check ", folders},
        {"tarvolt-cli download set --virtual-panel ", folders},
        {"tarvolt-cli device ", {"get-interval", "set-interval", "set-time"}},
        {"tarvolt-cli device get-interval --", {"--help", "--pid", "--timeout", "--vid", "--virtual-panel"}},
        {"tarvolt-cli nosuch ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Complete(QLatin1String(c.line), dir.path()), c.expected) << c.line;

    // After the project, the options of the command, every one of them.
    const QStringList generate = Complete(QStringLiteral("tarvolt-cli generate lathe.lcd "), dir.path());
    // Every one of these generate options must be offered after the project. The check is by
    // inclusion, so further options may appear.
    for (const char* o : {"--splash", "--gif-speed", "--res", "--output", "--force", "--strict", "--progress", "--help"})
        EXPECT_TRUE(generate.contains(QLatin1String(o))) << o;

    // Every command of --help completes from its first letters.
    const QStringList all = Complete(QStringLiteral("tarvolt-cli "), dir.path());
    // A command added to --help but not to the completion fails here.
    for (const QString& name : HelpCommands().keys())
        EXPECT_TRUE(all.contains(name)) << "the completion does not offer \"" << name.toStdString() << '"';
}

} // namespace
