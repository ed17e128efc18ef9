/*
 * Runs the "device" command. The link options are taken out of the arguments first, then the first
 * remaining word picks get-interval, set-interval or set-time. Each action checks its own
 * arguments before it opens a TLinkSession and hands that session's link to TDeviceTools. A failed
 * call is reported by throwing the tools' LastError as a TError, and any unknown or malformed
 * action throws the usage text.
 */
#include "commands.h"
#include "linkhelp.h"
#include "device/devicetools.h"
#include "device/linksession.h"
#include "base/terror.h"

#include <QDateTime>

namespace {

const QString kUsage = QStringLiteral(
    "usage: device (get-interval | set-interval N | set-time [YYYY-MM-DDTHH:MM:SS]) [--vid HEX --pid HEX] "
    "[--virtual-panel DIR] [--timeout S]");

int RunDevice(const QStringList& arguments)
{
    QStringList args = arguments;
    // The link options are removed from this copy, so what remains must begin with the action
    // word.
    const TLinkOptions options = TakeLinkOptions(args);
    if (args.isEmpty())
        throw TError(kUsage);
    const QString action = args.takeFirst();

    if (action == QLatin1String("get-interval")) {
        if (!args.isEmpty())
            throw TError(kUsage);
        // The session opens only after the arguments have passed their checks, so a usage error
        // never reaches the panel.
        TLinkSession session(options);
        TDeviceTools tools(&session.Link());
        const std::optional<quint16> interval = tools.GetInterval();
        if (!interval)
            throw TError(tools.LastError());
        Out() << *interval << '\n';
        return 0;
    }
    if (action == QLatin1String("set-interval")) {
        bool ok = false;
        // ok stays false unless there is exactly one argument and it parses as a number, so zero
        // or several arguments fail the same test. The upper bound is the quint16 range that
        // get-interval reads back.
        const uint seconds = args.size() == 1 ? args.first().toUInt(&ok) : 0;
        if (!ok || seconds > 65535)
            throw TError(QStringLiteral("set-interval wants whole seconds from 0 to 65535"));
        TLinkSession session(options);
        TDeviceTools tools(&session.Link());
        if (!tools.SetInterval(seconds))
            throw TError(tools.LastError());
        return 0;
    }
    if (action == QLatin1String("set-time")) {
        if (args.size() > 1)
            throw TError(kUsage);
        // With no argument, this computer's current local time is sent.
        QDateTime when = QDateTime::currentDateTime();
        if (args.size() == 1) {
            // The argument replaces the default; a string that is not in ISO form gives an invalid
            // QDateTime and is refused.
            when = QDateTime::fromString(args.first(), Qt::ISODate);
            if (!when.isValid())
                throw TError(QStringLiteral("\"%1\" is not a date and time of the form YYYY-MM-DDTHH:MM:SS")
                                 .arg(args.first()));
        }
        TLinkSession session(options);
        TDeviceTools tools(&session.Link());
        if (!tools.SetDateTime(when))
            throw TError(tools.LastError());
        // Prints the time that was sent, so a run without an argument shows which clock value went
        // to the panel.
        Out() << when.toString(Qt::ISODate) << '\n';
        return 0;
    }
    // Reached only for an action word that matches none of the three.
    throw TError(kUsage);
}

const char* const Help =
    "Actions:\n"
    "  get-interval         print the panel's light interval in seconds\n"
    "  set-interval N       set the light interval to N seconds, 0 to 65535\n"
    "  set-time [YYYY-MM-DDTHH:MM:SS]\n"
    "                       set the panel's clock to that time, or to this computer's time\n"
    "Options:\n"
    TARVOLT_LINK_OPTIONS_HELP;

const CommandRegistrar registrar({"device",
                                  "(get-interval | set-interval N | set-time [YYYY-MM-DDTHH:MM:SS]) "
                                  "[--vid HEX --pid HEX] [--virtual-panel DIR] [--timeout S]",
                                  "read or set the panel's light interval, set its date and time",
                                  RunDevice, Help});

} // namespace
