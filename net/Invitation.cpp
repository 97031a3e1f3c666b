#include "net/Invitation.h"

#include "net/Protocol.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

const QString LinkScheme = QStringLiteral("tidewar://");

// Read by the C library rather than Qt Network, which a game that never goes online need not load.
// A link-local address names its interface after a percent sign.
bool IsIPv6(const QString& text) {
    const qsizetype zone = text.indexOf(QLatin1Char('%'));
    if (zone == text.size() - 1)
        return false;
    in6_addr parsed;
    return inet_pton(AF_INET6, text.left(zone).toLatin1().constData(), &parsed) == 1;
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

// ADDRESS[:PORT], where ADDRESS is a host name, an IPv4 address, an IPv6 address in brackets, or a
// bare IPv6 address without a port.
std::optional<TFriendAddress> SplitAddress(const QString& text) {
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
        return TFriendAddress{host, DefaultPort};
    const std::optional<quint16> number = ParsePort(port);
    if (!number)
        return std::nullopt;
    return TFriendAddress{host, *number};
}

} // namespace

std::optional<quint16> ParsePort(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

bool IsInvitationLink(const QString& text) {
    return text.startsWith(LinkScheme, Qt::CaseInsensitive);
}

// A link may end in a slash, as some programs add to one.
std::optional<TFriendAddress> ParseFriendAddress(const QString& text) {
    if (!IsInvitationLink(text))
        return SplitAddress(text);
    const QString rest = text.mid(LinkScheme.size());
    const QString address = rest.endsWith(QLatin1Char('/')) ? rest.chopped(1) : rest;
    if (address.contains(QLatin1Char('/')) || address.contains(QLatin1Char('@')))
        return std::nullopt;
    return SplitAddress(address);
}

QString FriendAddressText(const QString& host, quint16 port) {
    const QString address = IsIPv6(host) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return address + QLatin1Char(':') + QString::number(port);
}

QString InvitationLink(const QString& address, quint16 port) {
    return LinkScheme + FriendAddressText(address, port);
}
