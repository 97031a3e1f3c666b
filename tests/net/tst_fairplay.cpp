/*
 * Pins the byte form of a fleet, the digest made from it and a nonce, and the verdict on a fleet
 * shown at the end. Fleets are written as text and turned into ships by FleetFromText, while
 * boards of 'x' and 'o' become lists of answers. The table test commits to one fleet, reveals the
 * same or another, and compares the fault text it gets back, which is empty for an honest game.
 */
#include "FleetText.h"
#include "TestMain.h"
#include "net/FairPlay.h"

#include <QCryptographicHash>
#include <QTest>

// The commitment each side sends at FIGHT and the check of the friend's fleet at the end.

namespace {

// Two ships of two cells, then two of three. Rows count down from 8 at the top, so A8 is column 0,
// row 0 and H1 is column 7, row 7.
const QString Honest = QStringLiteral("A8B8,D8E8,A6A5A4,F1G1H1");

// The answers the friend gave to this side's shots: 'x' hit, 'o' splash, '.' not fired at.
std::vector<TGivenAnswer> AnswersFromRows(const TRows& rows) {
    std::vector<TGivenAnswer> answers;
    // Goes row by row from the top: trueAnswers below yields A8 hit, C8 splash, H8 splash, A3
    // splash, F1 hit.
    for (int row = 0; row < GridCells; ++row)
        for (int column = 0; column < GridCells; ++column)
            if (rows.At(column, row) != '.')
                answers.push_back({{column, row}, rows.At(column, row) == 'x'});
    return answers;
}

// Fixed rather than random, so a digest can be computed twice; two of these differ in the first
// byte alone.
TNonce NonceOf(std::uint8_t first) {
    TNonce nonce{};
    nonce[0] = first;
    return nonce;
}

} // namespace

// addColumn and QFETCH carry values through Qt's metatype system, which has to know a board's
// type.
Q_DECLARE_METATYPE(TRows)

class TFairPlayTest : public QObject {
    Q_OBJECT

private slots:
    void EncodingIsTheCellsInShipOrder();
    void CommitmentDependsOnEveryByte();
    void FreshNoncesDiffer();
    void CheckReveal_data();
    void CheckReveal();
};

void TFairPlayTest::EncodingIsTheCellsInShipOrder() {
    // A cell is its column byte, then its row byte: A6 is 00 02. The length is given because a
    // QByteArray made from the pointer alone would end at the first zero byte.
    const QByteArray expected("\x00\x00\x01\x00"
                              "\x03\x00\x04\x00"
                              "\x00\x02\x00\x03\x00\x04"
                              "\x05\x07\x06\x07\x07\x07",
                              20);
    QCOMPARE(EncodeFleet(FleetFromText(Honest)), expected);
}

// SHA-256 over the twenty fleet bytes and the nonce, as a second program would compute it.
void TFairPlayTest::CommitmentDependsOnEveryByte() {
    const TShips fleet = FleetFromText(Honest);
    const TNonce nonce = NonceOf(7);
    const QByteArray input = EncodeFleet(fleet) + QByteArray(reinterpret_cast<const char*>(nonce.data()), 32);
    const QByteArray expected = QCryptographicHash::hash(input, QCryptographicHash::Sha256);
    const TDigest digest = Commit(fleet, nonce);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(digest.data()), 32), expected);
    QVERIFY(Commit(fleet, NonceOf(8)) != digest);
    // The same cells with the first ship's two swapped: order within a ship counts too.
    QVERIFY(Commit(FleetFromText(QStringLiteral("B8A8,D8E8,A6A5A4,F1G1H1")), nonce) != digest);
}

void TFairPlayTest::FreshNoncesDiffer() {
    QVERIFY(FreshNonce() != FreshNonce());
}

void TFairPlayTest::CheckReveal_data() {
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("revealed");
    QTest::addColumn<bool>("sameNonce");
    QTest::addColumn<TRows>("answers");
    QTest::addColumn<QString>("fault");

    // Answers true to the honest fleet: hits on A8 and F1, splashes on C8, H8 and A3.
    constexpr TRows trueAnswers{R"(
        x.o....o
        ........
        ........
        ........
        ........
        o.......
        ........
        .....x..)"};
    QTest::newRow("honest") << Honest << Honest << true << trueAnswers << QString();
    // A8 and C7 do not touch, yet no fault is expected: a ship's cells need not be adjacent or in
    // line.
    QTest::newRow("a ship of any shape") << "A8C7,D8E8,A6B4A4,F1G2H1"
                                         << "A8C7,D8E8,A6B4A4,F1G2H1" << true << EmptyRows << QString();
    QTest::newRow("wrong nonce") << Honest << Honest << false << trueAnswers
                                 << "the fleet your friend showed is not the one they fought with";
    // No shots were answered, so only the digest can give the moved ship away.
    QTest::newRow("changed fleet") << Honest << "A8B8,D8E8,A6A5A4,F2G2H2" << true << EmptyRows
                                   << "the fleet your friend showed is not the one they fought with";
    QTest::newRow("ships in another order") << Honest << "D8E8,A8B8,A6A5A4,F1G1H1" << true << EmptyRows
                                            << "the fleet your friend showed is not the one they fought with";
    // Committed and revealed fleets agree here and in the next three rows, so the digest matches
    // and the broken rule is what gets reported.
    QTest::newRow("overlapping") << "A8B8,B8C8,A6A5A4,F1G1H1"
                                 << "A8B8,B8C8,A6A5A4,F1G1H1" << true << EmptyRows
                                 << "the fleet your friend showed breaks the rules: two ships share B8";
    QTest::newRow("out of the grid")
        << "A8B8,D8E8,A6A5A4,F1G1I1"
        << "A8B8,D8E8,A6A5A4,F1G1I1" << true << EmptyRows
        << "the fleet your friend showed breaks the rules: ship 4 lies outside the grid";
    QTest::newRow("a ship too short")
        << "A8B8,D8E8,A6A5,F1G1H1"
        << "A8B8,D8E8,A6A5,F1G1H1" << true << EmptyRows
        << "the fleet your friend showed breaks the rules: ship 3 has 2 cells, not 3";
    QTest::newRow("a ship missing")
        << "A8B8,D8E8,A6A5A4"
        << "A8B8,D8E8,A6A5A4" << true << EmptyRows
        << "the fleet your friend showed breaks the rules: ship 4 has 0 cells, not 3";
    constexpr TRows splashOnAHit{R"(
        xo......
        ........
        ........
        ........
        ........
        ........
        ........
        ........)"};
    QTest::newRow("a splash on a hit")
        << Honest << Honest << true << splashOnAHit << "your friend answered splash at B8";
    // F1 is a true hit and E1 beside it is water, so the fault must name E1.
    constexpr TRows hitOnWater{R"(
        ........
        ........
        ........
        ........
        ........
        ........
        ........
        ....xx..)"};
    QTest::newRow("a hit on water") << Honest << Honest << true << hitOnWater
                                    << "your friend answered hit at E1";
}

void TFairPlayTest::CheckReveal() {
    QFETCH(QString, committed);
    QFETCH(QString, revealed);
    QFETCH(bool, sameNonce);
    QFETCH(TRows, answers);
    QFETCH(QString, fault);
    const TDigest commitment = Commit(FleetFromText(committed), NonceOf(1));
    // The commitment used nonce 1; revealing 2 breaks the match even with the same fleet.
    const TReveal reveal{FleetFromText(revealed), NonceOf(sameNonce ? 1 : 2)};
    // The leading :: reaches the function under test, which this method's own name hides.
    QCOMPARE(::CheckReveal(commitment, reveal, AnswersFromRows(answers)), fault);
}

TIDEWAR_TEST_MAIN(TFairPlayTest)
#include "tst_fairplay.moc"
