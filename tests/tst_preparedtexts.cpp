#include "GameWindows.h"
#include "TestMain.h"
#include "board/Geometry.h"
#include "ui/Captions.h"

#include <QTest>

namespace {

// The fonts of the scoreboard's labels and of the countdown's.
QFont StatusFont() {
    return TForm1().Label2.font();
}

QFont CountdownFont() {
    return TForm1().Label1.font();
}

} // namespace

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
};

void TPreparedTextsTest::ScoreboardTexts_data() {
    const TScoreboardCaptions captions(StatusFont(), CountdownFont());
    QTest::addColumn<TCaption>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::newRow("top-left cell") << captions.Location(0, 0) << "Location[A,8]" << QSize(77, 14);
    QTest::newRow("a middle cell") << captions.Location(2, 5) << "Location[C,3]" << QSize(77, 14);
    QTest::newRow("bottom-right cell") << captions.Location(7, 7) << "Location[H,1]" << QSize(77, 14);
    QTest::newRow("no score") << captions.Score(0) << "Score:0/10" << QSize(61, 14);
    QTest::newRow("winning score") << captions.Score(10) << "Score:10/10" << QSize(67, 14);
    QTest::newRow("first shot") << captions.TotalHit(1) << "Total Hit:1" << QSize(58, 14);
    QTest::newRow("every cell") << captions.TotalHit(64) << "Total Hit:64" << QSize(64, 14);
    QTest::newRow("hit") << captions.Hit << "Hit!!!" << QSize(28, 14);
    QTest::newRow("splash") << captions.Splash << "Splash!!!" << QSize(51, 14);
    QTest::newRow("blank keeps a space") << captions.Blank << "" << QSize(3, 14);
    QTest::newRow("first tick") << captions.Tick(1) << "1" << QSize(6, 12);
    QTest::newRow("last tick") << captions.Tick(15) << "15" << QSize(12, 12);
}

void TPreparedTextsTest::ScoreboardTexts() {
    QFETCH(TCaption, caption);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    for (const QFont& font : {StatusFont(), CountdownFont()})
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(caption.Text, text);
    QCOMPARE(caption.Size, size);
}

// The result window's font exists once it has been shown; its texts are measured in it.
void TPreparedTextsTest::ResultTexts() {
    TGameWindows windows;
    windows.Form2.Show();
    const QFont font = windows.Form2.Label1.font();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Comic Neue"));
    const TResultCaptions captions(font);
    QCOMPARE(captions.YouWin.Text, QStringLiteral("YOU WIN !!"));
    QCOMPARE(captions.YouWin.Size, QSize(173, 41));
    QCOMPARE(captions.GameOver.Text, QStringLiteral("GAME OVER"));
    QCOMPARE(captions.GameOver.Size, QSize(190, 41));
    windows.Form2.Label1.SetCaption(captions.GameOver);
    QCOMPARE(windows.Form2.Label1.geometry(), QRect(QPoint(40, 48), captions.GameOver.Size));
}

// A palette made before play must change the text colour alone, whichever colour came before.
void TPreparedTextsTest::HitLabelTakesItsPreparedColours() {
    TGameWindows windows;
    TLabel& label = windows.Form1.Label8;
    const QColor background = label.palette().color(QPalette::Window);
    for (TColor colour : {clRed, clWhite, clRed, clYellow}) {
        label.SetFontColour(colour);
        QCOMPARE(label.FontColour(), colour);
        QCOMPARE(label.palette().color(QPalette::Window), background);
    }
}

TIDEWAR_TEST_MAIN(TPreparedTextsTest)
#include "tst_preparedtexts.moc"
