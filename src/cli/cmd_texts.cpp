/*
 * Registers the "texts" command, which writes a gettext template of the texts shown by a project's
 * screens. RunTexts loads the project into a screen list and a power-fail screen. It collects
 * their texts to count them, and writes the template built from the same two objects. The template
 * is written atomically, and the command then reports how many texts went into it.
 */
#include "base/atomicfile.h"
#include "commands.h"
#include "document/screentexts.h"
#include "model/tlcd.h"
#include "model/tlcdlist.h"
#include "project/lcdfile.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

int RunTexts(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption outOpt(QStringList{"o", "output"}, "the template to write", "TEMPLATE.pot");
    parser.addOption(outOpt);
    // A parse error, a positional count other than one, or a missing -o all give the same usage
    // line and exit status 1.
    if (!parser.parse(QStringList{"texts"} + args) || parser.positionalArguments().size() != 1 ||
        !parser.isSet(outOpt)) {
        Err() << "tarvolt-cli texts: usage: tarvolt-cli texts PROJECT -o TEMPLATE.pot\n";
        return 1;
    }
    const QString projectFile = parser.positionalArguments().first();
    TLCDList list;
    TLCD powerFail;
    // The texts alone are wanted: no picture is asked for.
    LoadProject(projectFile, list, powerFail);
    // This vector is only used for the count printed below. The template itself comes from
    // TextTemplate.
    const std::vector<TScreenText> texts = ScreenTexts(list, powerFail);
    // ProjectName gives the template its project name, taken from the file name.
    WriteFileAtomic(parser.value(outOpt), TextTemplate(list, powerFail, ProjectName(projectFile)));
    Out() << texts.size() << " texts written to " << QDir::toNativeSeparators(parser.value(outOpt)) << '\n';
    return 0;
}

const char* const Help =
    "Writes a gettext template of every text the screens show (free texts, status lines, clocks; not\n"
    "DRO formats), each once, with the places it is used as references (screenN:M is element M from\n"
    "the bottom of screen N). A translator turns it into PROJECTNAME.LANG.po beside the project;\n"
    "\"generate PROJECT --language LANG\" then writes that language's set.\n"
    "Options:\n"
    "  -o, --output FILE   the template to write (replaced atomically)\n";

const CommandRegistrar registrar({"texts", "PROJECT -o TEMPLATE.pot",
                                  "write a translation template (.pot) of the screens' texts", RunTexts, Help});

} // namespace
