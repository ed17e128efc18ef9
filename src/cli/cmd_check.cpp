/*
 * Runs the check command: it takes exactly one FOLDER argument, reads the SD-card set there with
 * the panel's reader and prints the check report one line at a time. The exit status is 2 for
 * wrong arguments, 1 for a missing folder or a set that is not whole, and 0 otherwise. The
 * registrar at the end makes the command known under "check".
 */
#include "commands.h"
#include "panel/panelset.h"

#include <QCommandLineParser>

namespace {

int RunCheck(const QStringList& args)
{
    QCommandLineParser parser;
    // QCommandLineParser::parse treats the first element as the program's name, so "check" is put
    // in front to keep FOLDER as the only positional argument.
    if (!parser.parse(QStringList{"check"} + args) || parser.positionalArguments().size() != 1) {
        Err() << "tarvolt-cli check: usage: tarvolt-cli check FOLDER\n";
        return 2;
    }
    const QString folder = parser.positionalArguments().first();
    const TFolderSource source(folder);
    if (!source.Exists()) {
        Err() << "tarvolt-cli check: \"" << folder << "\": no such folder\n";
        return 1;
    }
    const TPanelSet set = ReadPanelSet(source);
    for (const QString& line : CheckReport(set))
        Out() << line << '\n';
    return set.Whole() ? 0 : 1;
}

const CommandRegistrar registrar({"check", "FOLDER",
                                  "list what in an SD-card set does not fit and what the panel ignores; "
                                  "status 0 when the set is whole",
                                  RunCheck,
                                  "Prints one line for every file of the set that does not fit and for what the\n"
                                  "panel ignores. Status 0 when the set is whole, 1 when it is not or FOLDER is\n"
                                  "missing, 2 for wrong arguments.\n"});

} // namespace
