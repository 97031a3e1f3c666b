/*
 * Qt Test runs each checking slot once for every row of the slot with the same name and _data
 * added, and QFETCH takes the columns by name. Accepted command lines must give an exact mode,
 * address and port, while refused ones must give a message that names the culprit. The address
 * tests run both ways, from address to link and back, so the writing and reading functions can't
 * drift apart. The rows share no state, so a case is added by adding a row.
 */
#include "TestMain.h"
#include "app/CommandLine.h"
#include "app/PlayerName.h"
#include "net/Invitation.h"

#include <QTest>

// addColumn and QFETCH carry values in a QVariant-like store, which takes this enum only once it
// is declared as a metatype, before its first use below.
Q_DECLARE_METATYPE(TStartMode)

// The command line and the name a friend sees, as pure functions, table by table.
class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name alone: rename one without the other and the test runs
    // without its table.
    void AcceptedArguments_data();
    void AcceptedArguments();
    void RejectedArgumentsSayWhyInOneLine_data();
    void RejectedArgumentsSayWhyInOneLine();
    void InvitationLinkReadsBack_data();
    void InvitationLinkReadsBack();
    void PlayerNameFromTheAccount_data();
    void PlayerNameFromTheAccount();
};

void TCommandLineTest::AcceptedArguments_data() {
    // The column names must match the QFETCH names in AcceptedArguments; a mismatch compiles and
    // only shows when the test runs.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TStartMode>("mode");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");

    QTest::newRow("nothing: play alone") << QStringList{} << smPlayAlone << QString() << 0;
    // Hosting without --port gives the default, 47652. The modes that need no port leave it at 0.
    QTest::newRow("host on the default port") << QStringList{"--host"} << smHost << QString() << 47652;
    QTest::newRow("host on a port") << QStringList{"--host", "--port", "5000"} << smHost << QString() << 5000;
    // 65535 is the highest port there is. The row also fixes that the order of the options is free
    // and that a value may follow "=".
    QTest::newRow("port before host, with =")
        << QStringList{"--port=65535", "--host"} << smHost << QString() << 65535;
    // --join with nothing after it is no error: the empty address and port 0 tell the caller that
    // no game is chosen yet. "--join=" with nothing after the sign is refused in the other table.
    QTest::newRow("join: pick a game") << QStringList{"--join"} << smJoin << QString() << 0;
    QTest::newRow("join IPv4") << QStringList{"--join", "192.0.2.20"} << smJoin << "192.0.2.20" << 47652;
    QTest::newRow("join IPv4 and port") << QStringList{"--join=10.0.0.1:1"} << smJoin << "10.0.0.1" << 1;
    QTest::newRow("join a host name")
        << QStringList{"--join", "harbour-pc.local:4000"} << smJoin << "harbour-pc.local" << 4000;
    QTest::newRow("join bracketed IPv6 and port")
        << QStringList{"--join", "[fe80::1%eth0]:4000"} << smJoin << "fe80::1%eth0" << 4000;
    QTest::newRow("join bracketed IPv6") << QStringList{"--join", "[::1]"} << smJoin << "::1" << 47652;
    // Without brackets, the last colon of an IPv6 address must not be read as the start of a port:
    // 2001:db8::7 stays whole and gets port 47652, not port 7.
    QTest::newRow("join bare IPv6") << QStringList{"--join", "2001:db8::7"} << smJoin << "2001:db8::7"
                                    << 47652;
    QTest::newRow("join by a pasted link")
        << QStringList{"--join", "tidewar://10.1.1.1:6000"} << smJoin << "10.1.1.1" << 6000;
    QTest::newRow("link alone") << QStringList{"tidewar://192.0.2.20:47652"} << smJoin << "192.0.2.20"
                                << 47652;
    QTest::newRow("link to IPv6, slash after")
        << QStringList{"tidewar://[::1]:5000/"} << smJoin << "::1" << 5000;
    // The scheme is matched without regard to case, as is usual for URLs.
    QTest::newRow("link without a port") << QStringList{"TIDEWAR://box"} << smJoin << "box" << 47652;
    // Help replaces the mode that was asked for and leaves no trace of it: the port is 0, not the
    // default that --host would bring.
    QTest::newRow("help wins") << QStringList{"--host", "--help"} << smHelp << QString() << 0;
    QTest::newRow("short help") << QStringList{"-h"} << smHelp << QString() << 0;
    QTest::newRow("version") << QStringList{"--version"} << smVersion << QString() << 0;
}

void TCommandLineTest::AcceptedArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(TStartMode, mode);
    QFETCH(QString, address);
    QFETCH(int, port);

    const TStart start = ParseCommandLine(arguments);
    // The error is compared first, so that a row refused by mistake fails with the parser's own
    // reason rather than with a bare mode number.
    QCOMPARE(start.Error, QString());
    QCOMPARE(start.Mode, mode);
    QCOMPARE(start.Address, address);
    QCOMPARE(int(start.Port), port);
}

// The second column is a piece that the message must contain: the argument in single quotes where
// that argument is at fault, or just the option's name where the fault lies in how options are
// combined.
void TCommandLineTest::RejectedArgumentsSayWhyInOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("unknown option") << QStringList{"--fly"} << "'--fly'";
    QTest::newRow("a stray word") << QStringList{"hello"} << "'hello'";
    QTest::newRow("host twice") << QStringList{"--host", "--host"} << "'--host'";
    // The newline and the escape character each come back as "?", so an argument can neither break
    // the message into lines nor send control codes to a terminal.
    QTest::newRow("control characters") << QStringList{"a\nb\x1b"} << "'a?b?'";
    QTest::newRow("port alone") << QStringList{"--port", "80"} << "--port";
    QTest::newRow("port without number") << QStringList{"--host", "--port"} << "--port";
    QTest::newRow("port zero") << QStringList{"--host", "--port", "0"} << "'0'";
    // 65536 is one past the top and would wrap to 0 if it were squeezed into 16 bits before the
    // range was checked.
    QTest::newRow("port too large") << QStringList{"--host", "--port=65536"} << "'65536'";
    // A port is written in plain decimal digits. 0x50 and +80 both mean 80, yet neither is taken.
    QTest::newRow("port not decimal") << QStringList{"--host", "--port", "0x50"} << "'0x50'";
    QTest::newRow("port signed") << QStringList{"--host", "--port", "+80"} << "'+80'";
    QTest::newRow("host and join") << QStringList{"--host", "--join", "a"} << "--join";
    QTest::newRow("join and port") << QStringList{"--join", "a", "--port", "5"} << "--port";
    QTest::newRow("join empty address") << QStringList{"--join="} << "--join";
    // An option after --join is not swallowed as its address; the message quotes it instead.
    QTest::newRow("join an option") << QStringList{"--join", "--host"} << "'--host'";
    QTest::newRow("join empty port") << QStringList{"--join", "box:"} << "'box:'";
    QTest::newRow("join bad port") << QStringList{"--join", "box:99999"} << "'box:99999'";
    QTest::newRow("join bad IPv4") << QStringList{"--join", "300.1.1.1"} << "'300.1.1.1'";
    QTest::newRow("join short IPv4") << QStringList{"--join", "10.1"} << "'10.1'";
    QTest::newRow("join bad name") << QStringList{"--join", "my_box;rm"} << "'my_box;rm'";
    // Brackets are for IPv6 only, they must close, and only ":" and a port may follow them.
    QTest::newRow("join IPv4 in brackets") << QStringList{"--join", "[10.0.0.1]:5"} << "'[10.0.0.1]:5'";
    QTest::newRow("join unclosed bracket") << QStringList{"--join", "[::1:5"} << "'[::1:5'";
    QTest::newRow("join junk after bracket") << QStringList{"--join", "[::1]5"} << "'[::1]5'";
    QTest::newRow("join bad IPv6") << QStringList{"--join", "fe80:::1"} << "'fe80:::1'";
    // A zone needs text on both sides of the "%", as in fe80::1%eth0.
    QTest::newRow("join IPv6, empty zone") << QStringList{"--join", "[fe80::1%]:5"} << "'[fe80::1%]:5'";
    QTest::newRow("join IPv6, zone alone") << QStringList{"--join", "[%eth0]:5"} << "'[%eth0]:5'";
    QTest::newRow("link with others") << QStringList{"tidewar://a:5", "--host"} << "invitation link";
    QTest::newRow("link with a path") << QStringList{"tidewar://a:5/b"} << "'tidewar://a:5/b'";
    QTest::newRow("link with a user") << QStringList{"tidewar://me@a:5"} << "'tidewar://me@a:5'";
    QTest::newRow("link empty") << QStringList{"tidewar://"} << "'tidewar://'";
    QTest::newRow("link bad port") << QStringList{"tidewar://a:0"} << "'tidewar://a:0'";
    QTest::newRow("another scheme") << QStringList{"http://a:5"} << "'http://a:5'";
}

void TCommandLineTest::RejectedArgumentsSayWhyInOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, quoted);

    const TStart start = ParseCommandLine(arguments);
    QCOMPARE(start.Mode, smBadArguments);
    QVERIFY2(start.Error.contains(quoted), qPrintable(start.Error));
    // This matters most for the row whose argument holds a newline, which must not reach the
    // message.
    QVERIFY(!start.Error.contains(QLatin1Char('\n')));
}

// Only IPv6 addresses get brackets in the link, since their own colons would otherwise run into
// the one before the port.
void TCommandLineTest::InvitationLinkReadsBack_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");

    QTest::newRow("host name") << "harbour-pc.local"
                               << "tidewar://harbour-pc.local:5000";
    QTest::newRow("IPv4") << "192.0.2.20"
                          << "tidewar://192.0.2.20:5000";
    QTest::newRow("IPv6") << "2001:db8::7"
                          << "tidewar://[2001:db8::7]:5000";
    QTest::newRow("IPv6 link-local") << "fe80::1%eth0"
                                     << "tidewar://[fe80::1%eth0]:5000";
}

// The link the host shows, and the address a found game puts in the join field, are ones that the
// joiner's field and command line take.
void TCommandLineTest::InvitationLinkReadsBack() {
    QFETCH(QString, address);
    QFETCH(QString, link);

    QCOMPARE(InvitationLink(address, 5000), link);
    QCOMPARE(ParseFriendAddress(link), (TFriendAddress{address, 5000}));
    const QString text = FriendAddressText(address, 5000);
    QCOMPARE(QStringLiteral("tidewar://") + text, link);
    QCOMPARE(ParseFriendAddress(text), (TFriendAddress{address, 5000}));
}

void TCommandLineTest::PlayerNameFromTheAccount_data() {
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("name");

    // The full name ends at the first comma; what follows are the account's other details, which a
    // friend must not see.
    QTest::newRow("full name") << "Ada Lovelace,Room 1,555-1234,,"
                               << "ada"
                               << "Ada Lovelace";
    QTest::newRow("no full name") << ""
                                  << "ada"
                                  << "ada";
    // Nothing stands before the comma, so the login is used, and with its case unchanged.
    QTest::newRow("only the other fields") << ",Room 1"
                                           << "ada"
                                           << "ada";
    // The "&" becomes the login with its first letter raised: ada gives "Ada Lovelace".
    QTest::newRow("ampersand is the login") << "& Lovelace"
                                            << "ada"
                                            << "Ada Lovelace";
    QTest::newRow("spaces squeezed") << "  Ada \t  Lovelace "
                                     << "ada"
                                     << "Ada Lovelace";
    // Only the two control characters go. The printable rest of the colour sequence, "[31m", stays
    // as ordinary text.
    QTest::newRow("control characters left out") << "Ada\x07\x1b[31m"
                                                 << "ada"
                                                 << "Ada[31m";
    QTest::newRow("cut to 32") << QString(40, QLatin1Char('x')) << "ada" << QString(32, QLatin1Char('x'));
    // A ship takes two UTF-16 units but counts as one character. "Åsa " uses 4 of the 32, which
    // leaves room for 28 ships; counting units would keep only 14.
    QTest::newRow("cut by characters, not halves")
        << QString::fromUtf8("Åsa 🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢") << "asa"
        << QString::fromUtf8("Åsa 🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢🚢");
    QTest::newRow("nothing at all") << ""
                                    << ""
                                    << "Player";
}

void TCommandLineTest::PlayerNameFromTheAccount() {
    QFETCH(QString, fullName);
    QFETCH(QString, login);
    QFETCH(QString, name);

    QCOMPARE(PlayerName(fullName, login), name);
    // toUcs4 counts whole characters. The row with the ships has 60 UTF-16 units in its result, so
    // QString's own size() would fail this limit.
    QVERIFY(PlayerName(fullName, login).toUcs4().size() <= 32);
}

// The class has Q_OBJECT but lives in a .cpp file, so its .moc file is included here, after the
// class is complete.
TIDEWAR_TEST_MAIN(TCommandLineTest)
#include "tst_commandline.moc"
