/*
 * Feeds lines of the game's text protocol to ParseMessage and checks both outcomes: a message of
 * the expected kind, or a parse error with a reason. Accepted lines are formatted again and must
 * give the same bytes, so each message in the table has one spelling. Further tests look inside a
 * parsed fleet, nonce and shot, and check that PrintableName turns a player's name into one the
 * parser accepts. The tables sit on both sides of each limit, such as 18 digits against 19 for a
 * game number.
 */
#include "net/Protocol.h"

#include <QTest>

// Every line a game may send, and the lines a strict parser must turn away.
class TestProtocol : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each _data slot with the test of the same name and runs that test once per
    // row.
    void ValidLinesParseAndFormatBack_data();
    void ValidLinesParseAndFormatBack();
    void InvalidLinesAreRejected_data();
    void InvalidLinesAreRejected();
    void RevealedFleetHasItsShipsCells();
    void NamesAreMadePrintable_data();
    void NamesAreMadePrintable();
};

namespace {

// 64 lowercase hex digits, 32 bytes, serving as the digest in COMMIT and as the nonce in REVEAL.
// The bytes differ from their neighbours, so a shifted read shows.
const QByteArray Hex64 = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
// Ship lengths run 2, 2, 3, 3, the order the parser insists on. The last ship is listed from right
// to left, so its cell order must survive parsing.
const QByteArray Fleet = "A8A7,C5D5,F1F2F3,H8G8F8";

// The position of T among the message types that TMessage can hold, as an int so that it fits a
// table column. It is computed from the type, so reordering those types does not upset the rows.
template <typename T> int Kind() {
    return int(TMessage(T{}).index());
}

} // namespace

void TestProtocol::ValidLinesParseAndFormatBack_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("kind");
    // The QByteArray is spelled out because a bare literal would enter the row as a QString and
    // not match the column's type.
    QTest::newRow("hello") << QByteArray("TIDEWAR 1 Anna") << Kind<THello>();
    QTest::newRow("hello, name with spaces") << QByteArray("TIDEWAR 1 Anna Maria") << Kind<THello>();
    // A version other than this game's own still parses, so whoever receives the hello can see
    // which version it names. Nine digits is the longest accepted here.
    QTest::newRow("hello, other version") << QByteArray("TIDEWAR 123456789 Bo") << Kind<THello>();
    QTest::newRow("hello, UTF-8 name") << QByteArray("TIDEWAR 1 Zoë 船長") << Kind<THello>();
    QTest::newRow("hello, 32 characters") << QByteArray("TIDEWAR 1 ") + QByteArray(32, 'x') << Kind<THello>();
    QTest::newRow("hello, 32 four-byte characters")
        << QByteArray("TIDEWAR 1 ") + QString(32, QChar(0x263A)).toUtf8() << Kind<THello>();
    QTest::newRow("accept") << QByteArray("ACCEPT") << Kind<TAccept>();
    QTest::newRow("refuse") << QByteArray("REFUSE") << Kind<TRefuse>();
    QTest::newRow("busy") << QByteArray("BUSY") << Kind<TBusy>();
    QTest::newRow("commit") << "COMMIT 1 " + Hex64 << Kind<TCommit>();
    // The longest game number accepted; one digit more is turned away in the other table.
    QTest::newRow("commit, 18-digit game") << "COMMIT 999999999999999999 " + Hex64 << Kind<TCommit>();
    QTest::newRow("shot, top left") << QByteArray("SHOT A8") << Kind<TShot>();
    QTest::newRow("shot, bottom right") << QByteArray("SHOT H1") << Kind<TShot>();
    QTest::newRow("hit") << QByteArray("ANSWER HIT") << Kind<TAnswer>();
    QTest::newRow("splash") << QByteArray("ANSWER SPLASH") << Kind<TAnswer>();
    QTest::newRow("reveal") << "REVEAL " + Fleet + ' ' + Hex64 << Kind<TReveal>();
    QTest::newRow("new game") << QByteArray("NEWGAME 2") << Kind<TNewGame>();
    QTest::newRow("new game, many games on") << QByteArray("NEWGAME 10000") << Kind<TNewGame>();
    QTest::newRow("ping") << QByteArray("PING") << Kind<TPing>();
    QTest::newRow("pong") << QByteArray("PONG") << Kind<TPong>();
    QTest::newRow("bye") << QByteArray("BYE") << Kind<TBye>();
}

void TestProtocol::ValidLinesParseAndFormatBack() {
    QFETCH(QByteArray, line);
    QFETCH(int, kind);
    const auto parsed = ParseMessage(line);
    // Null when the line parsed. The failure text may be built for a passing line too, so the
    // pointer is tested before Reason is read.
    const auto* error = std::get_if<TParseError>(&parsed);
    QVERIFY2(!error, qPrintable((error ? error->Reason : QString()) + QStringLiteral(": ") +
                                QString::fromUtf8(line)));
    // Cannot throw: the check above has already left the test if the result holds an error.
    const TMessage& message = std::get<TMessage>(parsed);
    QCOMPARE(int(message.index()), kind);
    QCOMPARE(FormatMessage(message), line + '\n');
    // FormatMessage ends its line with a newline, while ParseMessage is given lines without one,
    // so the last byte is cut off first.
    const auto again = ParseMessage(FormatMessage(message).chopped(1));
    QVERIFY(std::get<TMessage>(again) == message);
}

void TestProtocol::InvalidLinesAreRejected_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown word") << QByteArray("FIRE A1");
    QTest::newRow("lowercase word") << QByteArray("ping");
    QTest::newRow("carriage return") << QByteArray("PING\r");
    QTest::newRow("trailing space") << QByteArray("PING ");
    QTest::newRow("leading space") << QByteArray(" PING");
    QTest::newRow("bare word with a field") << QByteArray("BYE now");
    // The length 5 keeps the zero byte. Without it the array would end at PING, which is a valid
    // line.
    QTest::newRow("NUL byte") << QByteArray("PING\0", 5);
    // The prefix is ten bytes long, so the line runs ten bytes over MaxLineBytes.
    QTest::newRow("over long") << QByteArray("TIDEWAR 1 ") + QByteArray(MaxLineBytes, 'x');
    QTest::newRow("hello, no name") << QByteArray("TIDEWAR 1");
    QTest::newRow("hello, empty name") << QByteArray("TIDEWAR 1 ");
    QTest::newRow("hello, blank name") << QByteArray("TIDEWAR 1    ");
    // One space separates the fields, so the second one belongs to the name, which may not begin
    // with a space.
    QTest::newRow("hello, name with leading space") << QByteArray("TIDEWAR 1  Anna");
    QTest::newRow("hello, 33 characters") << QByteArray("TIDEWAR 1 ") + QByteArray(33, 'x');
    QTest::newRow("hello, tab in name") << QByteArray("TIDEWAR 1 An\tna");
    QTest::newRow("hello, escape in name") << QByteArray("TIDEWAR 1 An\x1b[2Jna");
    QTest::newRow("hello, DEL in name") << QByteArray("TIDEWAR 1 An\x7fna");
    // U+202E is no control byte but reverses how the text after it is displayed; names may not
    // hold it.
    QTest::newRow("hello, right-to-left override") << QByteArray("TIDEWAR 1 An\u202Ena");
    QTest::newRow("hello, line separator") << QByteArray("TIDEWAR 1 An\u2028na");
    // C3 opens a two-byte character, but the 'n' after it cannot continue one.
    QTest::newRow("hello, broken UTF-8") << QByteArray("TIDEWAR 1 An\xc3na");
    // C0 AF is a two-byte spelling of '/', which UTF-8 allows only as the single byte 2F.
    QTest::newRow("hello, overlong UTF-8") << QByteArray("TIDEWAR 1 \xc0\xafna");
    QTest::newRow("hello, version zero") << QByteArray("TIDEWAR 0 Anna");
    QTest::newRow("hello, leading zero") << QByteArray("TIDEWAR 01 Anna");
    QTest::newRow("hello, negative version") << QByteArray("TIDEWAR -1 Anna");
    // This is 2^32 + 1, which would wrap to version 1 if it were cut to 32 bits.
    QTest::newRow("hello, version of ten digits") << QByteArray("TIDEWAR 4294967297 Anna");
    QTest::newRow("hello, version not a number") << QByteArray("TIDEWAR one Anna");
    QTest::newRow("commit, nothing") << QByteArray("COMMIT");
    QTest::newRow("commit, no digest") << QByteArray("COMMIT 1");
    QTest::newRow("commit, no game number") << "COMMIT " + Hex64;
    QTest::newRow("commit, game after the digest") << "COMMIT " + Hex64 + " 1";
    QTest::newRow("commit, game zero") << "COMMIT 0 " + Hex64;
    QTest::newRow("commit, game with leading zero") << "COMMIT 01 " + Hex64;
    QTest::newRow("commit, negative game") << "COMMIT -1 " + Hex64;
    // 10^18 would still fit in a signed 64-bit integer, so it is the digit count that rules it
    // out.
    QTest::newRow("commit, 19-digit game") << "COMMIT 1000000000000000000 " + Hex64;
    QTest::newRow("commit, 63 digits") << "COMMIT 1 " + Hex64.chopped(1);
    QTest::newRow("commit, 65 digits") << "COMMIT 1 " + Hex64 + '0';
    // Accepting capitals would give a digest two spellings, and the line would no longer format
    // back to itself.
    QTest::newRow("commit, uppercase hex") << "COMMIT 1 " + Hex64.toUpper();
    QTest::newRow("commit, not hex") << "COMMIT 1 " + Hex64.chopped(1) + 'g';
    QTest::newRow("commit, extra field") << "COMMIT 1 " + Hex64 + " 1";
    QTest::newRow("new game, no number") << QByteArray("NEWGAME");
    QTest::newRow("new game, zero") << QByteArray("NEWGAME 0");
    QTest::newRow("new game, not a number") << QByteArray("NEWGAME two");
    QTest::newRow("new game, 19 digits") << QByteArray("NEWGAME 1000000000000000000");
    QTest::newRow("new game, two numbers") << QByteArray("NEWGAME 2 3");
    QTest::newRow("shot, no cell") << QByteArray("SHOT");
    QTest::newRow("shot, column I") << QByteArray("SHOT I1");
    QTest::newRow("shot, row 0") << QByteArray("SHOT A0");
    QTest::newRow("shot, row 9") << QByteArray("SHOT A9");
    QTest::newRow("shot, lowercase") << QByteArray("SHOT a1");
    QTest::newRow("shot, two cells") << QByteArray("SHOT A1 B1");
    QTest::newRow("shot, three characters") << QByteArray("SHOT A10");
    QTest::newRow("answer, unknown") << QByteArray("ANSWER MISS");
    QTest::newRow("answer, none") << QByteArray("ANSWER");
    QTest::newRow("answer, two") << QByteArray("ANSWER HIT HIT");
    QTest::newRow("reveal, no nonce") << "REVEAL " + Fleet;
    QTest::newRow("reveal, bad nonce") << "REVEAL " + Fleet + ' ' + Hex64.chopped(2);
    QTest::newRow("reveal, three ships") << "REVEAL A8A7,C5D5,F1F2F3 " + Hex64;
    QTest::newRow("reveal, five ships") << "REVEAL A8A7,C5D5,F1F2F3,H8G8F8,B1B2 " + Hex64;
    // The first ship has three cells where two are due, although the set of ships is the same as
    // in Fleet.
    QTest::newRow("reveal, ships out of order") << "REVEAL F1F2F3,C5D5,A8A7,H8G8F8 " + Hex64;
    QTest::newRow("reveal, long first ship") << "REVEAL A8A7A6,C5D5,F1F2F3,H8G8F8 " + Hex64;
    // There are still four parts between the commas, so counting them is not enough; the second
    // has no cells.
    QTest::newRow("reveal, empty ship") << "REVEAL A8A7,,F1F2F3,H8G8F8 " + Hex64;
    QTest::newRow("reveal, cell off the grid") << "REVEAL A8A9,C5D5,F1F2F3,H8G8F8 " + Hex64;
    // The last comma opens a fifth, empty part.
    QTest::newRow("reveal, trailing comma") << "REVEAL A8A7,C5D5,F1F2F3,H8G8F8, " + Hex64;
    QTest::newRow("reveal, extra field") << "REVEAL " + Fleet + ' ' + Hex64 + " x";
    QTest::newRow("reveal, non-ASCII") << "REVEAL A8A7,C5D5,F1F2F3,H8G8F\xc3\xa8 " + Hex64;
}

void TestProtocol::InvalidLinesAreRejected() {
    QFETCH(QByteArray, line);
    const auto parsed = ParseMessage(line);
    // Percent encoding keeps control bytes and broken UTF-8 readable in the failure message.
    QVERIFY2(std::holds_alternative<TParseError>(parsed), line.toPercentEncoding().constData());
    QVERIFY(!std::get<TParseError>(parsed).Reason.isEmpty());
}

// Cells are column and row from the top-left, unused slots hold no cell, centres are the cells' mean.
void TestProtocol::RevealedFleetHasItsShipsCells() {
    const auto parsed = ParseMessage("REVEAL " + Fleet + ' ' + Hex64);
    const TReveal reveal = std::get<TReveal>(std::get<TMessage>(parsed));
    // Ships are numbered from 1. A8A7 is column 0, rows 0 and 1, so the centre's row is (0 + 1) /
    // 2 = 0.5.
    const TShip& first = reveal.Fleet[1];
    QCOMPARE(first.Length, 2);
    QCOMPARE(first.CellX, (TCellSlots{0, 0, NoCell, NoCell}));
    QCOMPARE(first.CellY, (TCellSlots{0, 1, NoCell, NoCell}));
    QCOMPARE(first.CentreY, 0.5);
    const TShip& fourth = reveal.Fleet[4];
    QCOMPARE(fourth.Length, 3);
    // H8G8F8 keeps the order it was sent in: columns 7, 6, 5, with their mean at 6.
    QCOMPARE(fourth.CellX, (TCellSlots{7, 6, 5, NoCell}));
    QCOMPARE(fourth.CellY, (TCellSlots{0, 0, 0, NoCell}));
    QCOMPARE(fourth.CentreX, 6.0);
    // The second pair of digits in Hex64 is 11, so this catches a nonce read from the wrong
    // offset.
    QCOMPARE(reveal.Nonce[1], std::uint8_t(0x11));
    const auto shot = std::get<TShot>(std::get<TMessage>(ParseMessage("SHOT C5")));
    // C is column 2, and row 5 counted from the bottom is 8 - 5 = 3 from the top.
    QCOMPARE(shot.Cell, (TCellPoint{2, 3}));
}

void TestProtocol::NamesAreMadePrintable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("printable");
    QTest::newRow("plain") << "Anna"
                           << "Anna";
    // Controls vanish without leaving a space behind, so the pieces close up into one word.
    QTest::newRow("controls dropped") << "An\tn\na\x1b"
                                      << "Anna";
    QTest::newRow("trimmed") << "  Anna  "
                             << "Anna";
    QTest::newRow("cut at 32") << QString(40, 'x') << QString(32, 'x');
    // The cut at 32 leaves 31 letters and a space, which the trim then removes. Trimming first
    // would leave that space at the end.
    QTest::newRow("cut, then trimmed") << QString(31, 'x') + "  y" << QString(31, 'x');
    // This character takes two UTF-16 units, so 32 of them make a QString of length 64; a cut by
    // units would keep only 16.
    QTest::newRow("characters, not code units")
        << QString::fromUtf8("𝄞").repeated(40) << QString::fromUtf8("𝄞").repeated(32);
    QTest::newRow("nothing printable") << "\x01\x02"
                                       << "";
}

// A name made printable is one the parser takes, so a game always sends a hello its friend accepts.
void TestProtocol::NamesAreMadePrintable() {
    QFETCH(QString, name);
    QFETCH(QString, printable);
    QCOMPARE(PrintableName(name), printable);
    // An empty name is skipped because the parser turns away a hello without one, as the table of
    // invalid lines shows.
    if (!printable.isEmpty()) {
        const QByteArray line = FormatMessage(THello{ProtocolVersion, PrintableName(name)}).chopped(1);
        QVERIFY(std::holds_alternative<TMessage>(ParseMessage(line)));
    }
}

// Runs without a GUI application, since parsing and formatting need no window.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
