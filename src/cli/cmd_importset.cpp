// tarvolt-cli import-set: an SD-card set back into a project that generates the same set.

#include "base/datafolders.h"
#include "base/terror.h"
#include "cardimport/setimport.h"
#include "commands.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

// Error line behind the command's name; returns status 1.
int Fail(const QString& message)
{
    Err() << "tarvolt-cli import-set: " << message << '\n';
    return 1;
}

// An argument as a shell takes it back.
QString ShellWord(const QString& arg)
{
    // These characters need no quoting in a POSIX shell, so a word made only of them is printed as
    // it is.
    static const QString plain = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./:=+,@%");
    // An empty word fails the first test and is quoted as '', so it stays an argument instead of
    // vanishing from the line.
    if (!arg.isEmpty() && std::all_of(arg.begin(), arg.end(), [](QChar c) { return plain.contains(c); }))
        return arg;
    QString quoted = arg;
    // A single quote cannot appear inside single quotes, so each one closes the quoting, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

int RunImportSet(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption outOpt(QStringList{"o", "output"}, "the project file to write", "PROJECT");
    const QCommandLineOption resOpt("res", "the digit files Generate will copy", "DIR");
    const QCommandLineOption strictOpt("strict", "a file that cannot come back exactly is an error");
    parser.addOptions({outOpt, resOpt, strictOpt});
    // "import-set" is put in front as the program name. The folder and -o are both required.
    if (!parser.parse(QStringList{"import-set"} + args) || parser.positionalArguments().size() != 1 ||
        !parser.isSet(outOpt))
        return Fail("usage: tarvolt-cli import-set FOLDER -o PROJECT.lcd|PROJECT.json [--res DIR] [--strict]");
    const QString folder = parser.positionalArguments().first();
    // The project path is made absolute, so that its folder can be checked and the pictures folder
    // can be shown in full.
    const QString project = QFileInfo(parser.value(outOpt)).absoluteFilePath();
    if (!QFileInfo(folder).isDir())
        return Fail(QString("\"%1\": no such folder").arg(QDir::toNativeSeparators(folder)));
    // The project's folder must already exist; it is not created here.
    if (!QFileInfo(project).absoluteDir().exists())
        return Fail(QString("\"%1\": the folder does not exist").arg(QFileInfo(project).absolutePath()));

    TSetImportOptions options;
    options.ResFolder = parser.isSet(resOpt) ? parser.value(resOpt) : ProgramResFolder();
    // The --strict check comes between this import and WriteSetImport, so a set that cannot come
    // back exactly leaves no project behind.
    const TSetImport import = ImportSet(folder, project, options);

    for (const QString& line : import.Refused)
        Err() << "tarvolt-cli import-set: refused: " << line << '\n';
    for (const TSetDifference& d : import.Differences)
        Err() << "tarvolt-cli import-set: will not come back exactly: " << d.Text() << '\n';
    for (const QString& note : import.Notes)
        Err() << "tarvolt-cli import-set: note: " << note << '\n';
    // The error stream is flushed before the summary goes to the standard output, so the
    // diagnostics appear first when both share a terminal.
    Err().flush();
    // Under --strict, a refused file or a file that will not come back byte for byte stops the run
    // with status 1.
    if (parser.isSet(strictOpt) && (!import.Differences.empty() || !import.Refused.isEmpty()))
        return Fail("--strict: nothing written, because the set cannot come back exactly");

    WriteSetImport(import, project);
    Out() << "Project written to " << QDir::toNativeSeparators(project) << ", pictures in "
          << QDir::toNativeSeparators(QFileInfo(project).absoluteDir().filePath(import.PicturesFolder)) << '\n';
    // The wording depends on whether any file will differ after generating.
    Out() << (import.Differences.empty() ? "It generates the same set:\n"
                                         : "It generates the set, except the files named above:\n");
    // The generate command line starts with the program's name, and each argument is quoted only
    // where needed, so the line can be pasted into a shell.
    QStringList words{QStringLiteral("tarvolt-cli")};
    for (const QString& a : GenerateArguments(import, project))
        words << ShellWord(a);
    Out() << "  " << words.join(' ') << '\n';
    return 0;
}

const char* const Help =
    "Reads an SD-card set (the folder is only read) and writes a project that generates it again,\n"
    "with its pictures in \"<project name>-pictures\" beside it, then prints the generate command\n"
    "line that writes the set (the splash picture is the program's, so it is given with --splash).\n"
    "The panel-drawn elements come back field for field from the element tables; each work\n"
    "screen's texts, shapes and images come back as part of its background picture.\n"
    "The import generates the project in memory and compares every file with the set: a file that\n"
    "will not come back byte for byte is named with what differs.\n"
    "Options:\n"
    "  -o, --output FILE   the project to write: the text form for a name ending in .json\n"
    "  --res DIR           the digit files Generate will copy (default: \"res\" beside the program);\n"
    "                      when the set's own differ, they are imported and --res names them\n"
    "  --strict            a file that cannot come back exactly, or one the set reader refuses, is\n"
    "                      an error: nothing is written, the status is 1\n";

const CommandRegistrar registrar({"import-set", "FOLDER -o PROJECT.lcd|.json [--res DIR] [--strict]",
                                  "a project (and its pictures) that generates the SD-card set in FOLDER",
                                  RunImportSet, Help});

} // namespace
