#pragma once

#include <QString>

#include <optional>

// Where a friend's game waits, and the invitation link that names it: tidewar://ADDRESS:PORT.
struct TFriendAddress {
    QString Host; // a host name, or an IPv4 or IPv6 address without brackets
    quint16 Port = 0;
    bool operator==(const TFriendAddress&) const = default;
};

// ADDRESS[:PORT] or an invitation link. ADDRESS is a host name, an IPv4 address, an IPv6 address in
// brackets, or a bare IPv6 address without a port; without a port, the default one. Nothing where
// the text is malformed.
std::optional<TFriendAddress> ParseFriendAddress(const QString& text);
bool IsInvitationLink(const QString& text);
// A decimal port number from 1 to 65535.
std::optional<quint16> ParsePort(const QString& text);

// ADDRESS:PORT for a host name or an IPv4 or IPv6 address, the IPv6 one in brackets.
QString FriendAddressText(const QString& host, quint16 port);
// The link to a game waiting at an IPv4 or IPv6 address, as its text gives it.
QString InvitationLink(const QString& address, quint16 port);
