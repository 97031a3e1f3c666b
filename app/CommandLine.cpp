/*
 * Turns the program's arguments into one TStart, which names the way to start or carries the
 * reason why not. One pass collects the options, and only afterwards are their combinations
 * judged, so --port may stand before or after --host. The address after --join and a lone
 * invitation link go through the same routine. Bad input is returned as smBadArguments with its
 * text, and printing it is left to the caller.
 */
#include "app/CommandLine.h"

#include "net/Invitation.h"
#include "net/Protocol.h"

#include <optional>

namespace {

TStart Failure(const QString& why) {
    TStart start;
    start.Mode = smBadArguments;
    start.Error = why;
    return start;
}

// An argument as it may be quoted in a one-line error: control characters would break the line or
// play tricks on the terminal.
QString Quoted(QString argument) {
    for (QChar& c : argument)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return QLatin1Char('\'') + argument + QLatin1Char('\'');
}

TStart JoinAt(const QString& address) {
    const std::optional<TFriendAddress> target = ParseFriendAddress(address);
    // Reached only when parsing failed; the link test merely picks the message that fits what the
    // user typed.
    if (!target && IsInvitationLink(address))
        return Failure(QStringLiteral("%1 is not an invitation link: it reads tidewar://ADDRESS:PORT")
                           .arg(Quoted(address)));
    if (!target)
        return Failure(QStringLiteral("%1 is not an address to join: give ADDRESS or ADDRESS:PORT, "
                                      "an IPv6 address in brackets")
                           .arg(Quoted(address)));
    TStart start;
    start.Mode = smJoin;
    start.Address = target->Host;
    start.Port = target->Port;
    return start;
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; index moves past it.
std::optional<QString> OptionValue(const QStringList& arguments, qsizetype& index, const QString& name) {
    const QString& argument = arguments[index];
    // For "--port=4000" the name has 6 characters, so the value starts at 7 and is "4000".
    // "--port=" gives an empty string, not nullopt, which is kept for a missing value.
    if (argument.startsWith(name + QLatin1Char('=')))
        return argument.mid(name.size() + 1);
    if (index + 1 >= arguments.size())
        return std::nullopt;
    // The step happens before the read, so the caller's loop resumes after the value. The value is
    // taken as it is: "--port --host" makes "--host" the port's text and leaves host unset.
    return arguments[++index];
}

bool IsOption(const QString& argument, const QString& name) {
    // The '=' is part of the test so that a longer word such as "--portal" is not taken for
    // --port.
    return argument == name || argument.startsWith(name + QLatin1Char('='));
}

} // namespace

TStart ParseCommandLine(const QStringList& arguments) {
    // These are looked for anywhere in the list, before any other check, so help is given even
    // beside arguments that would be refused.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return TStart{smHelp, {}, 0, {}};
    if (arguments.contains(QStringLiteral("--version")))
        return TStart{smVersion, {}, 0, {}};
    if (arguments.size() == 1 && IsInvitationLink(arguments.front()))
        return JoinAt(arguments.front());

    bool host = false;
    // An empty optional means the option was not given. For join, a present but empty string means
    // --join came without an address.
    std::optional<QString> port;
    std::optional<QString> join;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Each option is accepted only while it is unset; a second one falls through to the last
        // branch and is reported as repeated.
        if (argument == QStringLiteral("--host") && !host) {
            host = true;
        } else if (IsOption(argument, QStringLiteral("--port")) && !port) {
            port = OptionValue(arguments, i, QStringLiteral("--port"));
            if (!port)
                return Failure(QStringLiteral("--port needs a port number"));
        } else if (argument == QStringLiteral("--join") && i + 1 == arguments.size() && !join) {
            // Only a bare --join at the very end may lack an address. This branch must stay ahead
            // of the next one, which dereferences the value and relies on there being one.
            join = QString();
        } else if (IsOption(argument, QStringLiteral("--join")) && !join) {
            join = OptionValue(arguments, i, QStringLiteral("--join"));
            // Refused here, because an empty join would later be read as --join without an
            // address.
            if (join->isEmpty())
                return Failure(QStringLiteral("--join= needs an address to join"));
        } else if (IsInvitationLink(argument)) {
            return Failure(QStringLiteral("an invitation link stands alone, without other arguments"));
        } else {
            return Failure(QStringLiteral("unknown or repeated argument %1").arg(Quoted(argument)));
        }
    }

    if (host && join)
        return Failure(QStringLiteral("--host and --join cannot go together"));
    if (join) {
        if (port)
            return Failure(QStringLiteral("--port goes with --host; to join on a port, give ADDRESS:PORT"));
        // Without an address the player picks a game in the connection window.
        if (join->isEmpty())
            return TStart{smJoin, {}, 0, {}};
        return JoinAt(*join);
    }
    if (port && !host)
        return Failure(QStringLiteral("--port goes with --host"));
    if (!host)
        return TStart{};
    TStart start;
    start.Mode = smHost;
    start.Port = DefaultPort;
    if (port) {
        // The number is checked only once --host is known to be there, so "--port abc" alone is
        // answered with the missing --host.
        const std::optional<quint16> number = ParsePort(*port);
        if (!number)
            return Failure(QStringLiteral("%1 is not a port number from 1 to 65535").arg(Quoted(*port)));
        start.Port = *number;
    }
    return start;
}

QString UsageText() {
    // The raw text holds a single place marker, %1, filled with the same DefaultPort that --host
    // falls back on, so the help cannot drift from the code.
    return QStringLiteral(
               "Usage: tidewar [--host [--port N] | --join [ADDRESS[:PORT]] | tidewar://ADDRESS:PORT]\n"
               "A sea battle against the computer, or against a friend over the network.\n"
               "\n"
               "  (no arguments)          play against the computer\n"
               "  --host                  host a game and wait for a friend to join\n"
               "  --port N                the port to wait on (default %1)\n"
               "  --join                  find a friend's game on the local network and join it\n"
               "  --join ADDRESS[:PORT]   join a friend's game; an IPv6 address goes in brackets\n"
               "  tidewar://ADDRESS:PORT  join a friend's game by its invitation link\n"
               "  --help                  print this help and leave\n"
               "  --version               print the version and leave\n")
        .arg(DefaultPort);
}
