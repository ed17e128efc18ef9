/*
 * Entry point of tarvolt-cli. It sends the first argument to a command registered by the static
 * CommandRegistrar objects of the cmd_*.cpp files. Before that, main hides Qt's diagnostics,
 * chooses the offscreen platform unless one is set, and prepares fonts and the standard streams.
 * Out and Err are shared lazily created streams, and they are flushed before every return. Exit
 * statuses are: 0 for help, version and a successful command; the command's own status; 1 when a
 * command throws TError; 2 for no arguments or an unknown command.
 */
#include "commands.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/terror.h"
#include "base/picturefile.h"
#include "base/urgb.h"
#include "model/fontcheck.h"
#include "platform/fonts.h"
#include "platform/console.h"

#include <QRegularExpression>

namespace {

// A function-local static is built on first use. It therefore exists even when a registrar in
// another file runs before this file's globals are initialized.
std::vector<CliCommand>& Registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}

void PrintHelp(QTextStream& s)
{
    s << "Usage: tarvolt-cli COMMAND [ARGS]\n\n"
         "Headless tools of the screen designer.\n\nCommands:\n";
    // The list is sorted as a copy, so the registry's order is left as it was.
    auto commands = Registry();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return qstrcmp(a.Name, b.Name) < 0; });
    for (const CliCommand& c : commands)
        s << "  " << c.Name << ' ' << c.Usage << "\n      " << c.Summary << '\n';
    s << "\n  --help      show this text (COMMAND --help: that command's)\n"
         "  --version   show the version\n";
    s.flush();
}

void PrintCommandHelp(const CliCommand& c)
{
    QTextStream& s = Out();
    s << "Usage: tarvolt-cli " << c.Name << ' ' << c.Usage << "\n\n" << c.Summary << '\n';
    if (c.Help)
        s << '\n' << c.Help;
    s.flush();
}

} // namespace

void RegisterCommand(const CliCommand& command)
{
    Registry().push_back(command);
}

QTextStream& Out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& Err()
{
    static QTextStream s(stderr);
    return s;
}

// Qt's own diagnostics (fonts, runtime folders, ...) are not for the user of a command-line tool;
// TARVOLT_CLI_DEBUG=1 shows them.
static void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Fatal messages are always printed, because the program stops after them.
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("TARVOLT_CLI_DEBUG"))
        fprintf(stderr, "%s\n", qPrintable(message));
}

QSize ParseSizeOption(const QString& text)
{
    // Each side takes 1 to 5 digits. "640x480" passes if 307200 is within MaxPicturePixels.
    // "100000x1" does not match, so w stays 0 and the size is refused.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
    // The product is taken in 64 bits because 99999 * 99999 would overflow an int.
    if (w <= 0 || h <= 0 || qint64(w) * h > MaxPicturePixels)
        throw TError(
            QStringLiteral("bad --size \"%1\": expected WxH, both above 0 and at most %2 pixels in all")
                .arg(text)
                .arg(MaxPicturePixels));
    return QSize(w, h);
}

int main(int argc, char** argv)
{
    // The handler is installed first so that messages raised while the application is built are
    // filtered too.
    qInstallMessageHandler(QuietMessages);
    // Rendering needs fonts and images but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Platform::ChooseFontEngine();
    QGuiApplication app(argc, argv);
    UseProgramFonts();
    Platform::PrepareStandardStreams();
    QStringList args = app.arguments().mid(1);

    // With no arguments the help goes to stderr and the status is 2. An explicit --help or -h
    // prints it to stdout with status 0.
    if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") {
        PrintHelp(args.isEmpty() ? Err() : Out());
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == "--version") {
        Out() << "tarvolt-cli " << TARVOLT_VERSION << '\n';
        Out().flush();
        return 0;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& c : Registry()) {
        if (name == QLatin1String(c.Name)) {
            // A --help or -h anywhere among the command's arguments shows that command's help
            // instead of running it.
            if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
                PrintCommandHelp(c);
                return 0;
            }
            try {
                int rc = c.Run(args);
                Out().flush();
                Err().flush();
                return rc;
            } catch (const TError& e) {
                // Normal output is flushed before the error, so the error line comes after
                // whatever the command already printed.
                Out().flush();
                Err() << "tarvolt-cli " << name << ": " << e.Message() << '\n';
                Err().flush();
                return 1;
            }
        }
    }
    Err() << "tarvolt-cli: unknown command \"" << name << "\" (see --help)\n";
    Err().flush();
    return 2;
}
