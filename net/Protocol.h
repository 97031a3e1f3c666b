#pragma once

#include "board/Geometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <variant>

// The messages two games exchange over the network, one line each. docs/protocol.md is their
// reference: order, limits and meaning.

constexpr std::int32_t ProtocolVersion = 2;
constexpr quint16 DefaultPort = 47652;
// The longest line either side sends or accepts, its newline included.
constexpr qsizetype MaxLineBytes = 256;
constexpr qsizetype MaxNameChars = 32;

using TDigest = std::array<std::uint8_t, 32>;
using TNonce = std::array<std::uint8_t, 32>;
// Games with the same friend are numbered from 1; both sides count alike, so that a message sent
// for a game the other side has already left is known as such.
using TGameNumber = std::int64_t;

// First message both ways.
struct THello {
    std::int32_t Version;
    QString Name;
    bool operator==(const THello&) const = default;
};
// The host's answer to a joiner's hello.
struct TAccept {
    bool operator==(const TAccept&) const = default;
};
struct TRefuse {
    bool operator==(const TRefuse&) const = default;
};
// Sent to a second joiner while the host already has a friend; the host then closes.
struct TBusy {
    bool operator==(const TBusy&) const = default;
};
// FIGHT pressed: the commitment to the fleet of game number Game.
struct TCommit {
    TGameNumber Game;
    TDigest Commitment;
    bool operator==(const TCommit&) const = default;
};
struct TShot {
    TCellPoint Cell;
    bool operator==(const TShot&) const = default;
};
struct TAnswer {
    bool Hit;
    bool operator==(const TAnswer&) const = default;
};
// After the game's end: the fleet as ship cells, ship 1 to 4, and the commitment's random bytes.
struct TReveal {
    TShips Fleet;
    TNonce Nonce;
    bool operator==(const TReveal&) const = default;
};
// FLEET or RESTART: this side has left its game and started game number Game.
struct TNewGame {
    TGameNumber Game;
    bool operator==(const TNewGame&) const = default;
};
struct TPing {
    bool operator==(const TPing&) const = default;
};
struct TPong {
    bool operator==(const TPong&) const = default;
};
// The sender leaves; it closes the connection after this line.
struct TBye {
    bool operator==(const TBye&) const = default;
};

using TMessage = std::variant<THello, TAccept, TRefuse, TBusy, TCommit, TShot, TAnswer, TReveal, TNewGame,
                              TPing, TPong, TBye>;

struct TParseError {
    QString Reason;
};

// One line without its newline. Strict: a known word, exactly its fields, each in range.
std::variant<TMessage, TParseError> ParseMessage(QByteArrayView line);
// The line with its newline.
QByteArray FormatMessage(const TMessage& message);
// The name as a hello carries it: printable characters on one line, trimmed, at most MaxNameChars.
QString PrintableName(const QString& name);
