#include "app/CommandLine.h"

#include "net/Protocol.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <optional>

namespace {

const QString LinkScheme = QStringLiteral("tidewar");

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

std::optional<quint16> PortNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

bool IsIPv6(const QString& text) {
    return QHostAddress(text).protocol() == QAbstractSocket::IPv6Protocol;
}

// An IPv4 address in dotted decimal, or a host name of letters, digits and hyphens. Anything made of
// digits and dots alone must be a whole IPv4 address, so that a mistyped one is not looked up as a
// name.
bool IsHostNameOrIPv4(const QString& text) {
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    static const QRegularExpression ipv4(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}"
                       "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$"));
    static const QRegularExpression hostName(
        QStringLiteral("^(?=.{1,253}\\.?$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)"
                       "(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    if (numeric.match(text).hasMatch())
        return ipv4.match(text).hasMatch();
    return hostName.match(text).hasMatch();
}

struct TAddress {
    QString Host;
    quint16 Port;
};

// ADDRESS[:PORT], where ADDRESS is a host name, an IPv4 address, an IPv6 address in brackets, or a
// bare IPv6 address without a port.
std::optional<TAddress> SplitAddress(const QString& text) {
    QString host = text;
    QString port;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return std::nullopt;
        port = rest.mid(1);
        if (!IsIPv6(host) || (!rest.isEmpty() && port.isEmpty()))
            return std::nullopt;
    } else if (text.count(QLatin1Char(':')) > 1) {
        if (!IsIPv6(text))
            return std::nullopt;
    } else {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            host = text.left(colon);
            port = text.mid(colon + 1);
            if (port.isEmpty())
                return std::nullopt;
        }
        if (!IsHostNameOrIPv4(host))
            return std::nullopt;
    }
    if (port.isEmpty())
        return TAddress{host, DefaultPort};
    const std::optional<quint16> number = PortNumber(port);
    if (!number)
        return std::nullopt;
    return TAddress{host, *number};
}

TStart JoinByLink(const QString& link);
bool IsLink(const QString& argument);

// ADDRESS[:PORT], or a pasted invitation link.
TStart JoinAt(const QString& address) {
    if (IsLink(address))
        return JoinByLink(address);
    const std::optional<TAddress> split = SplitAddress(address);
    if (!split)
        return Failure(QStringLiteral("%1 is not an address to join: give ADDRESS or ADDRESS:PORT, "
                                      "an IPv6 address in brackets")
                           .arg(Quoted(address)));
    TStart start;
    start.Mode = smJoin;
    start.Address = split->Host;
    start.Port = split->Port;
    return start;
}

// tidewar://ADDRESS:PORT, with a trailing slash as some programs add to a link.
TStart JoinByLink(const QString& link) {
    const QString rest = link.mid(LinkScheme.size() + 3);
    const QString address = rest.endsWith(QLatin1Char('/')) ? rest.chopped(1) : rest;
    if (address.isEmpty() || address.contains(QLatin1Char('/')) || address.contains(QLatin1Char('@')))
        return Failure(QStringLiteral("%1 is not an invitation link: it reads tidewar://ADDRESS:PORT")
                           .arg(Quoted(link)));
    return JoinAt(address);
}

bool IsLink(const QString& argument) {
    return argument.startsWith(LinkScheme + QStringLiteral("://"), Qt::CaseInsensitive);
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; index moves past it.
std::optional<QString> OptionValue(const QStringList& arguments, qsizetype& index, const QString& name) {
    const QString& argument = arguments[index];
    if (argument.startsWith(name + QLatin1Char('=')))
        return argument.mid(name.size() + 1);
    if (index + 1 >= arguments.size())
        return std::nullopt;
    return arguments[++index];
}

bool IsOption(const QString& argument, const QString& name) {
    return argument == name || argument.startsWith(name + QLatin1Char('='));
}

} // namespace

TStart ParseCommandLine(const QStringList& arguments) {
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return TStart{smHelp, {}, 0, {}};
    if (arguments.contains(QStringLiteral("--version")))
        return TStart{smVersion, {}, 0, {}};
    if (arguments.size() == 1 && IsLink(arguments.front()))
        return JoinByLink(arguments.front());

    bool host = false;
    std::optional<QString> port;
    std::optional<QString> join;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--host") && !host) {
            host = true;
        } else if (IsOption(argument, QStringLiteral("--port")) && !port) {
            port = OptionValue(arguments, i, QStringLiteral("--port"));
            if (!port)
                return Failure(QStringLiteral("--port needs a port number"));
        } else if (IsOption(argument, QStringLiteral("--join")) && !join) {
            join = OptionValue(arguments, i, QStringLiteral("--join"));
            if (!join)
                return Failure(QStringLiteral("--join needs an address to join"));
        } else if (IsLink(argument)) {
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
        const std::optional<quint16> number = PortNumber(*port);
        if (!number)
            return Failure(QStringLiteral("%1 is not a port number from 1 to 65535").arg(Quoted(*port)));
        start.Port = *number;
    }
    return start;
}

QString UsageText() {
    return QStringLiteral(
               "Usage: tidewar [--host [--port N] | --join ADDRESS[:PORT] | tidewar://ADDRESS:PORT]\n"
               "A sea battle against the computer, or against a friend over the network.\n"
               "\n"
               "  (no arguments)          play against the computer\n"
               "  --host                  host a game and wait for a friend to join\n"
               "  --port N                the port to wait on (default %1)\n"
               "  --join ADDRESS[:PORT]   join a friend's game; an IPv6 address goes in brackets\n"
               "  tidewar://ADDRESS:PORT  join a friend's game by its invitation link\n"
               "  --help                  print this help and leave\n"
               "  --version               print the version and leave\n")
        .arg(DefaultPort);
}
