/*
 * Checks where the result window appears, which text it shows, what hides it and how it shares
 * input and focus with the main window. Announce sets the text and shows the window; a click or a
 * key hides it again and the text stays. Tests of the window alone make a bare TForm2, those of
 * both windows a TGameWindows, and the last one a bare TForm1. Each test builds its own windows,
 * so no game or window state passes from one to the next.
 */
#include "Play.h"
#include "TestMain.h"

#include <QApplication>
#include <QTest>

class TResultWindowTest : public QObject {
    Q_OBJECT

private slots:
    void StartsHiddenInPlace();
    void TextStartsAtTheLeftAndFitsItsBox_data();
    void TextStartsAtTheLeftAndFitsItsBox();
    void ClickHidesOnlyOnPictureOrText_data();
    void ClickHidesOnlyOnPictureOrText();
    void ShowingShowsTheLastText_data();
    void ShowingShowsTheLastText();
    void MainWindowStaysUsable();
    void KeysHideItAndTheFocusReturns_data();
    void KeysHideItAndTheFocusReturns();
    void TenthHitWithoutResultWindowRevealsTheFleet();
};

namespace {

// "GAME OVER" in Comic Neue at 35 pixels, measured once.
constexpr int GameOverWidth = 190;

} // namespace

// The window is one pixel wider and two pixels higher than its picture. That leaves a strip at x =
// 274 and at y = 138 and 139, which the click test relies on.
void TResultWindowTest::StartsHiddenInPlace() {
    TGameWindows windows;
    TForm2& form = windows.Form2;
    QVERIFY(!form.isVisible());
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form.size(), QSize(275, 140));
    QCOMPARE(form.Image1.geometry(), QRect(0, 0, 274, 138));
    QCOMPARE(form.Label1.Caption(), QStringLiteral("YOU WIN !!"));
    form.Announce(rsYouWin);
    // Without a frame, the frame geometry is the window's own, so the size is still 275 by 140.
    QCOMPARE(form.frameGeometry(), QRect(560, 283, 275, 140));
}

void TResultWindowTest::TextStartsAtTheLeftAndFitsItsBox_data() {
    QTest::addColumn<TResult>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    // Measured once with Comic Neue at 35 pixels, the face "Comic Sans MS" maps to.
    QTest::newRow("win") << rsYouWin << "YOU WIN !!" << QSize(173, 41);
    QTest::newRow("game over") << rsGameOver << "GAME OVER" << QSize(GameOverWidth, 41);
}

void TResultWindowTest::TextStartsAtTheLeftAndFitsItsBox() {
    QFETCH(TResult, result);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    TForm2 form;
    form.Announce(result);
    QVERIFY(form.isVisible());
    QCOMPARE(form.Label1.Caption(), text);
    // The corner is fixed and the box grows to the right with the text: "GAME OVER" covers x from
    // 40 to 229, still inside the 274 pixels of the picture.
    QCOMPARE(form.Label1.geometry(), QRect(QPoint(40, 48), size));
    // pixelSize() is -1 for a font set in points, so this also shows that the size does not follow
    // the screen's resolution.
    QCOMPARE(form.Label1.font().pixelSize(), 35);
}

// The "under" column names the topmost widget expected at the position, and "hides" tells whether
// the click closes the window. The positions are in the window's coordinates.
void TResultWindowTest::ClickHidesOnlyOnPictureOrText_data() {
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("under");
    QTest::addColumn<bool>("hides");
    QTest::newRow("left on the picture") << QPoint(10, 10) << Qt::LeftButton << "picture" << true;
    // The picture is 274 by 138, so (273, 137) is its last pixel; one step further right or down
    // lies on the strip.
    QTest::newRow("left on the picture's far corner")
        << QPoint(273, 137) << Qt::LeftButton << "picture" << true;
    // The text's box spans x from 40 to 229 and y from 48 to 88, so (60, 60) falls inside it and
    // not on the bare picture.
    QTest::newRow("left on the text") << QPoint(60, 60) << Qt::LeftButton << "text" << true;
    QTest::newRow("right on the picture") << QPoint(10, 10) << Qt::RightButton << "picture" << false;
    QTest::newRow("right on the text") << QPoint(60, 60) << Qt::RightButton << "text" << false;
    QTest::newRow("left on the strip at the right edge")
        << QPoint(274, 70) << Qt::LeftButton << "window" << false;
    QTest::newRow("left on the strip at the bottom")
        << QPoint(100, 139) << Qt::LeftButton << "window" << false;
    QTest::newRow("left on the strip's upper row") << QPoint(100, 138) << Qt::LeftButton << "window" << false;
}

// The click goes where a player's would: to the topmost control under the pointer.
void TResultWindowTest::ClickHidesOnlyOnPictureOrText() {
    QFETCH(QPoint, position);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, under);
    QFETCH(bool, hides);
    TForm2 form;
    form.Announce(rsGameOver);
    // childAt() gives null where no child lies, as on the strip; the click then goes to the window
    // itself.
    QWidget* control = form.childAt(position);
    QWidget* target = control ? control : &form;
    QCOMPARE(target, under == QLatin1String("picture") ? static_cast<QWidget*>(&form.Image1)
                     : under == QLatin1String("text")  ? static_cast<QWidget*>(&form.Label1)
                                                       : static_cast<QWidget*>(&form));
    // mouseClick() wants the target's own coordinates: (60, 60) in the window becomes (20, 12) in
    // the label, whose corner is at (40, 48).
    QTest::mouseClick(target, button, {}, target->mapFrom(&form, position));
    QCOMPARE(form.isVisible(), !hides);
    // Hidden, the window keeps its native window, so the next announcement makes none.
    QVERIFY(form.windowHandle()->handle() != nullptr);
    QCOMPARE(form.Label1.Caption(), QStringLiteral("GAME OVER"));
}

void TResultWindowTest::ShowingShowsTheLastText_data() {
    QTest::addColumn<bool>("hiddenBetween");
    QTest::newRow("shown twice") << false;
    QTest::newRow("shown again after a click hid it") << true;
}

// Announces a second result both over a window still visible and over one hidden by a click;
// either way the new text must replace the old.
void TResultWindowTest::ShowingShowsTheLastText() {
    QFETCH(bool, hiddenBetween);
    TForm2 form;
    form.Announce(rsYouWin);
    if (hiddenBetween) {
        // This position is relative to the label, not to the window.
        QTest::mouseClick(&form.Label1, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!form.isVisible());
    }
    form.Announce(rsGameOver);
    QVERIFY(form.isVisible());
    QCOMPARE(form.Label1.Caption(), QStringLiteral("GAME OVER"));
    // The width must follow the text: a box left from "YOU WIN !!" would still be 173 wide.
    QCOMPARE(form.Label1.width(), GameOverWidth);
}

void TResultWindowTest::MainWindowStaysUsable() {
    TGameWindows windows;
    TForm1& main = windows.Form1;
    main.BitBtn1Click();
    windows.Form2.Announce(rsYouWin);
    // The first check asks this window alone, the second the whole application, so a modal window
    // opened elsewhere would be caught too.
    QVERIFY(!windows.Form2.isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // This input comes while the result is up, so the expected count and game mode show that the
    // main window still acts on it.
    Press(main, QStringLiteral("A8"));
    QCOMPARE(windows.Game().ClickCount, 2);
    Click(main.BitBtn2);
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    // Use of the main window must not hide the result.
    QVERIFY(windows.Form2.isVisible());
}

void TResultWindowTest::KeysHideItAndTheFocusReturns_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hides");
    // Qt gives the main Enter key and the keypad's different codes, so each needs a row.
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("another key") << int(Qt::Key_A) << false;
}

// The winning shot fired from the board: the result window takes the keys, and once hidden the board
// has the focus again.
void TResultWindowTest::KeysHideItAndTheFocusReturns() {
    QFETCH(int, key);
    QFETCH(bool, hides);
    TGameWindows windows;
    TForm1& form = windows.Form1;
    // A widget receives the focus only while its window is active, so the main window is activated
    // before the board is given the focus.
    QVERIFY(ShowActive(form));
    form.Image1.setFocus(Qt::TabFocusReason);
    windows.Form2.Announce(rsYouWin);
    // Activation arrives through the event loop. Without the wait, the key below could still go to
    // the main window.
    QVERIFY(QTest::qWaitForWindowActive(&windows.Form2));
    // The key goes where a real one would: to the widget with the focus, or to the active window
    // if no widget has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(),
                    Qt::Key(key));
    QCOMPARE(windows.Form2.isVisible(), !hides);
    // After a key that hides nothing, the result window stays up and there is no return of the
    // focus to check.
    if (!hides)
        return;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), &form.Image1);
}

// A main window that was never connected to its result window plays on to ten hits: the fleet is
// revealed and nothing is announced.
void TResultWindowTest::TenthHitWithoutResultWindowRevealsTheFleet() {
    TForm1 form;
    NewGameWithTestFleet(form);
    PressAll(form, TenInside);
    Click(form.BitBtn2);
    // Paired by index with TestFleetCells, so the list needs at least FleetCells entries.
    const QStringList targets{"A1", "B1", "C1", "D1", "E1", "F2", "G2", "H2", "A2", "B2"};
    for (int i = 0; i < FleetCells; ++i) {
        const QPoint cell = CellNamed(TestFleetCells[i]);
        FireAndAnswer(form, TestFleetCells[i], targets[i]);
        // Checked after each shot, so the first one that does not count as a hit stops the test
        // before the totals are compared.
        QCOMPARE(form.State().PlayerShots[cell.x()][cell.y()], 2);
    }
    QCOMPARE(form.Label2.Caption(), QStringLiteral("Score:10/10"));
    // The fill and the marks are read from the painted picture, not from the game state, so this
    // covers the drawing as well. The marks below number ten: four in the top row and six in the
    // bottom one.
    QCOMPARE(RightFill(form.Image1.Picture()), TestFleetShown);
    QCOMPARE(RightMarks(form.Image1.Picture()), Board(R"(
        xx....xx
        ........
        ........
        ........
        ........
        ........
        ........
        xxx..xxx)"));
}

TIDEWAR_TEST_MAIN(TResultWindowTest)
#include "tst_resultwindow.moc"
