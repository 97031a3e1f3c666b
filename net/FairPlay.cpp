/*
 * Binds a player to a fleet and later tests the fleet shown. Commit hashes the bytes from
 * EncodeFleet and then the nonce; CheckReveal repeats that hash on what was revealed, then holds
 * the recorded answers against the fleet's cells. FleetFault and CheckReveal stop at the first
 * fault and return its text.
 */
#include "net/FairPlay.h"

#include "game/BoardRules.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>

namespace {

QString CellName(std::int32_t column, std::int32_t row) {
    return QLatin1String(NameOfCell(column, row).data());
}

} // namespace

QByteArray EncodeFleet(const TShips& fleet) {
    QByteArray bytes;
    bytes.reserve(2 * FleetCells);
    // Order counts: the same ship with its cells listed the other way round gives other bytes, and
    // so another digest.
    for (const TShip& ship : fleet)
        for (std::int32_t i = 0; i < ship.Length; ++i) {
            bytes.append(char(ship.CellX[i]));
            bytes.append(char(ship.CellY[i]));
        }
    return bytes;
}

TNonce FreshNonce() {
    TNonce nonce;
    QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
    return nonce;
}

TDigest Commit(const TShips& fleet, const TNonce& nonce) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(EncodeFleet(fleet));
    // Without the nonce, the friend could hash possible fleets until one matched and learn where
    // the ships lie.
    hash.addData(QByteArrayView(nonce.data(), qsizetype(nonce.size())));
    const QByteArray result = hash.result();
    TDigest digest;
    std::copy(result.begin(), result.end(), digest.begin());
    return digest;
}

QString FleetFault(const TShips& fleet) {
    TCellMap covered{};
    for (int n = 1; n <= ShipCount; ++n) {
        const TShip& ship = fleet[n];
        if (ship.Length != ShipLengths[n])
            return QStringLiteral("ship %1 has %2 cells, not %3").arg(n).arg(ship.Length).arg(ShipLengths[n]);
        for (std::int32_t i = 0; i < ship.Length; ++i) {
            const std::int32_t column = ship.CellX[i];
            const std::int32_t row = ship.CellY[i];
            // Must precede the lookup below, as column and row index covered directly.
            if (!InGrid(column, row))
                return QStringLiteral("ship %1 lies outside the grid").arg(n);
            if (covered[column][row] == CellShip)
                return QStringLiteral("two ships share %1").arg(CellName(column, row));
            covered[column][row] = CellShip;
        }
    }
    return QString();
}

QString CheckReveal(const TDigest& commitment, const TReveal& reveal,
                    const std::vector<TGivenAnswer>& answers) {
    // Goes first, so that the map below is built only from cells inside the grid.
    if (const QString fault = FleetFault(reveal.Fleet); !fault.isEmpty())
        return QStringLiteral("the fleet your friend showed breaks the rules: ") + fault;
    if (Commit(reveal.Fleet, reveal.Nonce) != commitment)
        return QStringLiteral("the fleet your friend showed is not the one they fought with");
    const TCellMap fleetMap = BuildFleetMap(reveal.Fleet);
    // A splash claimed where the map has a ship compares true with false, and is reported.
    for (const TGivenAnswer& answer : answers)
        if ((fleetMap[answer.Cell.X][answer.Cell.Y] == CellShip) != answer.Hit)
            return QStringLiteral("your friend answered %1 at %2")
                .arg(answer.Hit ? QStringLiteral("hit") : QStringLiteral("splash"),
                     CellName(answer.Cell.X, answer.Cell.Y));
    return QString();
}
