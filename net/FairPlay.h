#pragma once

#include "net/Protocol.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Neither side can lie about its fleet: at FIGHT each sends only a commitment to it, and at the end
// shows the fleet and the random bytes the commitment was made with, which the other side checks.

// The fleet as the commitment covers it: ship 1 to 4 in turn, each of its cells in the order the
// ship holds them as two bytes, column then row, each 0 to 7 (column A and row 8 are 0). Ten cells,
// twenty bytes.
QByteArray EncodeFleet(const TShips& fleet);

// 32 bytes from the system's secure random source, fresh for every commitment.
TNonce FreshNonce();

// SHA-256 over the fleet's encoding followed by the 32 random bytes.
TDigest Commit(const TShips& fleet, const TNonce& nonce);

// Why a fleet breaks the rules every fleet in a game against a friend keeps, or empty where it keeps
// them: ship n has its length (2, 2, 3, 3), every cell lies in the grid and no two ships share a cell,
// so that there are ten cells to hit. The shape is free, as it is when the player places a fleet.
QString FleetFault(const TShips& fleet);

// An answer the friend gave to one of this side's shots.
struct TGivenAnswer {
    TCellPoint Cell;
    bool Hit;
};

// Why the friend's fleet shown at the end gives the lie to them, in plain words, or empty where it
// bears them out: it keeps the fleet rules, it is the fleet they committed to, and every answer they
// gave was true.
QString CheckReveal(const TDigest& commitment, const TReveal& reveal,
                    const std::vector<TGivenAnswer>& answers);
