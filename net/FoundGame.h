#pragma once

#include <QString>

// A game hosted on the local network, as discovery found it.
struct TFoundGame {
    QString Name; // the host's player name: show it as plain text only
    QString Address;
    quint16 Port = 0;
    bool operator==(const TFoundGame&) const = default;
};
