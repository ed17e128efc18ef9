/*
 * Registers the "preview" command, which draws one screen of an SD-card panel set into a PNG file.
 * RunPreview parses the options and requires the folder, -o, and exactly one of --screen, --splash
 * or --power-fail. It checks --value, --leds, --time and --frame and stores them in a TPanelState.
 * It then reads the set from the folder, hands set and state to the renderer for the chosen
 * screen, and writes the image. Every refusal goes through Fail, so it is printed once and the
 * exit status is 1.
 */
#include "commands.h"
#include "base/terror.h"
#include "panel/panelrender.h"
#include "panel/panelset.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const char Usage[] =
    "FOLDER (--screen N | --splash | --power-fail) [--value V] [--leds on|off] [--time HH:MM] "
    "[--frame K] -o OUT.png";

// A number with '.' as the decimal separator, whatever the locale; no "nan" or "inf".
std::optional<float> ParseDecimal(const QString& text)
{
    // Accepts forms such as "3", "3.", ".5" and "-1.2e3". Rejects "nan", "inf", "1,5", hex and an
    // empty string before any conversion runs.
    static const QRegularExpression number("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$");
    if (!number.match(text.trimmed()).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale keeps '.' as the decimal point whatever the system locale is.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // A value that passes the pattern can still be out of float range. For example "1e39" converts
    // to a finite double above the float maximum, and "1e400" does not convert to a finite double.
    // Both are refused here.
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(v);
}

// Returns the exit status so that callers can write "return Fail(...)".
int Fail(const QString& message)
{
    Err() << "tarvolt-cli preview: " << message << '\n';
    return 1;
}

int RunPreview(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption screenOpt("screen", "work screen index", "N");
    const QCommandLineOption splashOpt("splash", "the splash screen");
    const QCommandLineOption powerFailOpt("power-fail", "the power-fail screen");
    const QCommandLineOption valueOpt("value", "what every DRO and bar shows", "V", "0");
    const QCommandLineOption ledsOpt("leds", "LEDs on or off", "on|off", "off");
    const QCommandLineOption timeOpt("time", "the splash clock's time", "HH:MM", "12:00");
    const QCommandLineOption frameOpt("frame", "animation frame", "K", "0");
    const QCommandLineOption outOpt(QStringList{"o", "output"}, "output PNG", "OUT.png");
    parser.addOptions({screenOpt, splashOpt, powerFailOpt, valueOpt, ledsOpt, timeOpt, frameOpt, outOpt});
    // QCommandLineParser takes the first element as the program name, so the command name is put
    // in front of the arguments.
    if (!parser.parse(QStringList{"preview"} + args))
        return Fail(parser.errorText());
    // Counts how many screen flags were given. Zero or more than one falls through to the usage
    // message below.
    const int chosen =
        int(parser.isSet(screenOpt)) + int(parser.isSet(splashOpt)) + int(parser.isSet(powerFailOpt));
    if (parser.positionalArguments().size() != 1 || !parser.isSet(outOpt) || chosen != 1)
        return Fail(QStringLiteral("usage: tarvolt-cli preview ") + QLatin1String(Usage));

    TPanelState state;
    const std::optional<float> value = ParseDecimal(parser.value(valueOpt));
    if (!value)
        return Fail(QString("--value takes a number, not \"%1\"").arg(parser.value(valueOpt)));
    state.Value = *value;
    if (parser.value(ledsOpt) != "on" && parser.value(ledsOpt) != "off")
        return Fail("--leds takes on or off");
    state.LedsOn = parser.value(ledsOpt) == "on";
    // Both fields need two digits. "9:30" and "24:00" are refused, while "00:00" and "23:59"
    // match.
    const auto time = QRegularExpression("^([01][0-9]|2[0-3]):([0-5][0-9])$").match(parser.value(timeOpt));
    if (!time.hasMatch())
        return Fail("--time takes HH:MM, from 00:00 to 23:59");
    state.Hours = time.captured(1).toInt();
    state.Minutes = time.captured(2).toInt();
    bool ok = false;
    // A non-number sets ok to false and a negative number fails the range check. Without --frame
    // the default "0" is used.
    state.Frame = parser.value(frameOpt).toInt(&ok);
    if (!ok || state.Frame < 0)
        return Fail("--frame takes a whole number from 0");

    const QString folder = parser.positionalArguments().first();
    // The folder is checked first so that a wrong path gets its own message rather than whatever
    // reading the set would report.
    const TFolderSource source(folder);
    if (!source.Exists())
        return Fail(QString("\"%1\": no such folder").arg(folder));
    const TPanelSet set = ReadPanelSet(source);

    QImage image;
    if (parser.isSet(screenOpt)) {
        // Only the integer form of --screen is checked here. The index itself is passed on to
        // RenderPanelScreen as given.
        const int index = parser.value(screenOpt).toInt(&ok);
        if (!ok)
            return Fail("--screen takes a whole number from 0");
        image = RenderPanelScreen(set, index, state);
    } else if (parser.isSet(splashOpt)) {
        // An explicit --frame is refused only when the set has no animation and reports no splash
        // problems. When the splash part has problems, the splash is still drawn.
        if (parser.isSet(frameOpt) && !set.Animation && set.Problems(TSetPart::Splash).isEmpty())
            return Fail("the set has no animation (anime.bin)");
        image = RenderPanelSplash(set, state);
    } else {
        image = RenderPanelPowerFail(set, state);
    }

    // The format is fixed to PNG, whatever suffix the output name has.
    QImageWriter writer(parser.value(outOpt), "png");
    if (!writer.write(image))
        return Fail(QString("cannot write \"%1\": %2").arg(parser.value(outOpt), writer.errorString()));
    return 0;
}

const char* const Help =
    "Options:\n"
    "  --screen N          the work screen N, counted from 0\n"
    "  --splash            the splash screen with its clock and animation\n"
    "  --power-fail        the power-fail screen\n"
    "  --value V           the value every DRO and bar shows (default 0; '.' as decimal point)\n"
    "  --leds on|off       every LED on or off (default off)\n"
    "  --time HH:MM        the splash clock's time (default 12:00)\n"
    "  --frame K           the animation frame on the splash screen, from 0 (default 0)\n"
    "  -o, --output FILE   the PNG file to write\n"
    "\n"
    "Only the files of FOLDER are read, never a project: status lines and clocks show sample\n"
    "characters.\n";

// A static object, so the command is added to the registry during static initialization, before
// main runs.
const CommandRegistrar registrar({"preview", Usage,
                                  "draw what the panel shows from an SD-card set into a PNG file",
                                  RunPreview, Help});

} // namespace
