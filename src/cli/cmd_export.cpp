/*
 * Runs the "export" command. It loads a project in either of its forms with
 * LoadProjectForConversion and writes the loaded project's bytes in the JSON text form to the -o
 * file through WriteFileAtomic.
 */
#include "base/atomicfile.h"
#include "commands.h"
#include "project/jsonproject.h"
#include "projectload.h"

#include <QCommandLineParser>

namespace {

int RunExport(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption outOpt(QStringList{"o", "output"}, "the JSON file to write", "OUT.json");
    parser.addOption(outOpt);
    // "export" is put in front as the program name the parser expects. Usage is refused on a parse
    // error, on anything other than one project, or without -o.
    if (!parser.parse(QStringList{"export"} + args) || parser.positionalArguments().size() != 1 ||
        !parser.isSet(outOpt)) {
        Err() << "tarvolt-cli export: usage: tarvolt-cli export PROJECT -o OUT.json\n";
        return 1;
    }
    const TConvertedProject p = LoadProjectForConversion(parser.positionalArguments().first());
    // The text form is built from the loaded bytes (p.Bytes) and written atomically to the output
    // path as given.
    WriteFileAtomic(parser.value(outOpt), ProjectJson(p.Bytes));
    return 0;
}

const char* const Help = "PROJECT is a project file (.lcd) or its text form; the form is told by content.\n"
                         "Options:\n"
                         "  -o, --output FILE   the JSON file to write (replaced atomically; a link is\n"
                         "                      followed and kept; - or /dev/stdout: the standard output)\n";

const CommandRegistrar registrar({"export", "PROJECT -o OUT.json",
                                  "write the project in its text form (JSON, for version control)", RunExport,
                                  Help});

} // namespace
