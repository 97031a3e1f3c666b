/*
 * Compares the ready-made captions of the scoreboard and the result window with fixed texts and
 * pixel sizes, and checks how a label takes a caption or a colour. Fonts are read from real forms,
 * so the sizes hold only while the test font mapping does; the tests check the font family before
 * they compare a size. A slot with a _data partner runs once for each row added there, and its
 * QFETCH names and types must match the columns. The last test starts this executable again as a
 * child, and an environment variable tells the two roles apart.
 */
#include "GameWindows.h"
#include "TestMain.h"
#include "board/Geometry.h"
#include "ui/Captions.h"

#include <QProcess>
#include <QTest>

namespace {

// The fonts of the scoreboard's labels and of the countdown's.
QFont StatusFont() {
    // The form is a temporary that is destroyed at the end of this statement; returning the font
    // by value gives the caller a copy that outlives it.
    return TForm1().Label2.font();
}

QFont CountdownFont() {
    return TForm1().Label1.font();
}

} // namespace

// Lets QVariant carry a TCaption, which addColumn and QFETCH need. It has to stand outside any
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(TCaption)

// Play shows texts made once with their measured sizes; each must read as written here and have
// the size it was measured at once, in the fonts the tests map the designed faces to.
class TPreparedTextsTest : public QObject {
    Q_OBJECT

private slots:
    void ScoreboardTexts_data();
    void ScoreboardTexts();
    void ResultTexts();
    void HitLabelTakesItsPreparedColours();
    void LookupWithoutAPreparedTextFails_data();
    void LookupWithoutAPreparedTextFails();
};

// The rows keep their own copies of the captions, so the local set may go at the end of the
// function.
void TPreparedTextsTest::ScoreboardTexts_data() {
    const TScoreboardCaptions captions(StatusFont(), CountdownFont());
    QTest::addColumn<TCaption>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::newRow("top-left cell") << captions.Location(0, 0) << "Location[A,8]" << QSize(77, 14);
    // Columns count up from A and rows count down from 8: column 2 is C, and row 5 is 8 - 5 = 3.
    QTest::newRow("a middle cell") << captions.Location(2, 5) << "Location[C,3]" << QSize(77, 14);
    QTest::newRow("bottom-right cell") << captions.Location(7, 7) << "Location[H,1]" << QSize(77, 14);
    QTest::newRow("no score") << captions.Score(0) << "Score:0/10" << QSize(61, 14);
    QTest::newRow("winning score") << captions.Score(10) << "Score:10/10" << QSize(67, 14);
    QTest::newRow("first shot") << captions.TotalHit(1) << "Total Hit:1" << QSize(58, 14);
    QTest::newRow("every cell") << captions.TotalHit(64) << "Total Hit:64" << QSize(64, 14);
    QTest::newRow("hit") << captions.Hit << "Hit!!!" << QSize(28, 14);
    QTest::newRow("splash") << captions.Splash << "Splash!!!" << QSize(51, 14);
    // The text is empty but the size is not: 3 by 14 keeps the height of the other status texts.
    QTest::newRow("blank keeps a space") << captions.Blank << "" << QSize(3, 14);
    QTest::newRow("first tick") << captions.Tick(1) << "1" << QSize(6, 12);
    QTest::newRow("last tick") << captions.Tick(15) << "15" << QSize(12, 12);
}

void TPreparedTextsTest::ScoreboardTexts() {
    QFETCH(TCaption, caption);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    // QFontInfo tells the font really used, where QFont would only repeat the one asked for. A
    // substituted font fails here by name instead of as a puzzling size further down.
    for (const QFont& font : {StatusFont(), CountdownFont()})
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(caption.Text, text);
    QCOMPARE(caption.Size, size);
}

// The result window's font exists once it has announced a result; its texts are measured in it.
void TPreparedTextsTest::ResultTexts() {
    TGameWindows windows;
    windows.Form2.Announce(rsYouWin);
    const QFont font = windows.Form2.Label1.font();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Comic Neue"));
    const TResultCaptions captions(font);
    QCOMPARE(captions.YouWin.Text, QStringLiteral("YOU WIN !!"));
    QCOMPARE(captions.YouWin.Size, QSize(173, 41));
    QCOMPARE(captions.GameOver.Text, QStringLiteral("GAME OVER"));
    QCOMPARE(captions.GameOver.Size, QSize(190, 41));
    // The label last showed the win text, 173 wide. The new caption must widen it to 190 while its
    // corner stays at (40, 48).
    windows.Form2.Label1.SetCaption(captions.GameOver);
    QCOMPARE(windows.Form2.Label1.geometry(), QRect(QPoint(40, 48), captions.GameOver.Size));
}

// A palette made before play must change the text colour alone, whichever colour came before.
void TPreparedTextsTest::HitLabelTakesItsPreparedColours() {
    TGameWindows windows;
    TLabel& label = windows.Form1.Label8;
    const QColor background = label.palette().color(QPalette::Window);
    // Red comes twice, so it is set both over the label's first colour and over white.
    for (TColor colour : {clRed, clWhite, clRed, clYellow}) {
        label.SetFontColour(colour);
        QCOMPARE(label.FontColour(), colour);
        QCOMPARE(label.palette().color(QPalette::Window), background);
    }
}

// The lookup names serve twice: they choose the call in the child and must equal the name the
// assertion reports. Only "Location" reads the second number; the other rows fill it with 0.
void TPreparedTextsTest::LookupWithoutAPreparedTextFails_data() {
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // The arithmetic binds tighter than <<, so the row receives 8 * 8 + 1 = 65, one more than the
    // 64 cells.
    QTest::newRow("score beyond every cell") << "Score" << GridCells * GridCells + 1 << 0;
    QTest::newRow("negative score") << "Score" << -1 << 0;
    QTest::newRow("cells fired beyond every cell") << "TotalHit" << GridCells * GridCells + 1 << 0;
    QTest::newRow("tick after the last") << "Tick" << CountdownTicks + 1 << 0;
    QTest::newRow("column beyond the grid") << "Location" << GridCells << 0;
    QTest::newRow("row above the grid") << "Location" << 0 << -1;
}

// The failure ends the process, so the lookup runs in a child: this program again, for this row.
void TPreparedTextsTest::LookupWithoutAPreparedTextFails() {
#ifdef QT_NO_DEBUG
    QSKIP("assertions are off in this build");
#endif
    QFETCH(QString, lookup);
    QFETCH(int, first);
    QFETCH(int, second);
    // Without this branch the child would start a child of its own, and so on without end.
    if (qEnvironmentVariableIsSet("LOOKUP_IN_CHILD")) {
        const TScoreboardCaptions captions(StatusFont(), CountdownFont());
        // The last branch takes every name not listed before it, so a further lookup needs a
        // branch of its own.
        const TCaption& caption = lookup == QLatin1String("Score")      ? captions.Score(first)
                                  : lookup == QLatin1String("TotalHit") ? captions.TotalHit(first)
                                  : lookup == QLatin1String("Tick")     ? captions.Tick(first)
                                                                        : captions.Location(first, second);
        // Reached only if the lookup returned; the parent fails when it finds these words.
        qInfo("looked up %s", qPrintable(caption.Text));
        return;
    }
    QProcess child;
    // Starts from a copy of the parent's environment, so the child keeps settings such as the
    // platform plugin and library paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOOKUP_IN_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // Qt Test runs a single row when given "function:row", here for example
    // "LookupWithoutAPreparedTextFails:negative score". As one list element it needs no quotes
    // around the space.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("LookupWithoutAPreparedTextFails:") +
                                                          QLatin1String(QTest::currentDataTag())});
    // False if the child could not start or still runs after 60 seconds.
    QVERIFY(child.waitForFinished(60000));
    const QString output =
        QString::fromLocal8Bit(child.readAllStandardError() + child.readAllStandardOutput());
    // An ordinary test failure in the child would be a normal exit with a nonzero code; only an
    // abort or another crash gives CrashExit.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // Ties the crash to the lookup under test, since a crash elsewhere would not print this name.
    QVERIFY2(output.contains(QStringLiteral("ASSERT failure in %1").arg(lookup)), qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("looked up")), qPrintable(output));
}

TIDEWAR_TEST_MAIN(TPreparedTextsTest)
#include "tst_preparedtexts.moc"
