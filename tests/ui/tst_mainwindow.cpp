/*
 * Checks the two windows as they are built and how the main one behaves: settings, geometry, tab
 * order, the empty state at start, the path of mouse presses, closing, and starting anew. Each
 * test makes its own TGameWindows, so nothing carries over from one to the next. Expected values
 * mostly stand in data tables, and controls are looked up there by name. The closing tests queue
 * their action before they enter a real event loop, because what they check is whether and when
 * that loop ends.
 */
#include "GameWindows.h"
#include "TestMain.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

using TPress = std::pair<Qt::MouseButton, QPoint>;

// The position of a control among those that Tab visits, following the focus chain round from the
// control that has the focus at start.
int TabPosition(const QWidget& first, const QWidget& control) {
    // Widgets that Tab skips are passed over without being counted. Starting at BitBtn1, which is
    // 0, the other buttons come to 1, 2 and 3 and Image1 to 4. A label is never matched, so once
    // the chain comes round to the first widget the result is -1.
    int position = 0;
    const QWidget* widget = &first;
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (widget == &control)
                return position;
            ++position;
        }
        widget = widget->nextInFocusChain();
    } while (widget != &first);
    return -1;
}

// The names of the game variables that are not zero.
QStringList NonZero(const TGameState& game) {
    // The result is a list of names, not a yes or no, so that a failed comparison with an empty
    // list tells which variables were set. A variable added to TGameState is watched only once it
    // has a check here.
    QStringList found;
    const auto check = [&](bool isZero, const QString& name) {
        if (!isZero)
            found << name;
    };
    const auto mapIsZero = [](const TCellMap& map) {
        return map == TCellMap{};
    };
    // A ship is zero only if its length, its cell coordinates and its centre all are; the first
    // one that is not settles the answer.
    const auto shipsAreZero = [](const TShips& ships) {
        for (const TShip& ship : ships)
            if (ship.Length != 0 || ship.CellX != decltype(ship.CellX){} ||
                ship.CellY != decltype(ship.CellY){} || ship.CentreX != 0.0 || ship.CentreY != 0.0)
                return false;
        return true;
    };
    // The mode has no number to compare, so gmWaiting, the mode before any game, stands as its
    // zero.
    check(game.GameMode == gmWaiting, "GameMode");
    check(shipsAreZero(game.PlayerShips), "PlayerShips");
    check(shipsAreZero(game.ComputerShips), "ComputerShips");
    check(game.PendingX.Items == decltype(game.PendingX.Items){}, "PendingX");
    check(game.PendingY.Items == decltype(game.PendingY.Items){}, "PendingY");
    check(game.CandidateX == decltype(game.CandidateX){}, "CandidateX");
    check(game.CandidateY == decltype(game.CandidateY){}, "CandidateY");
    check(mapIsZero(game.ComputerFleetMap), "ComputerFleetMap");
    check(mapIsZero(game.PlayerFleetMap), "PlayerFleetMap");
    check(mapIsZero(game.PlayerShots), "PlayerShots");
    check(mapIsZero(game.ComputerShots), "ComputerShots");
    check(game.PlayerScore == 0, "PlayerScore");
    check(game.ComputerScore == 0, "ComputerScore");
    check(game.TickCount == 0, "TickCount");
    check(game.ClickCount == 0, "ClickCount");
    check(game.CellPos == 0, "CellPos");
    check(game.ShipNo == 0, "ShipNo");
    check(game.MinSpread == 0.0, "MinSpread");
    return found;
}

// These values travel through the data tables as int, which Qt Test can store without a metatype
// for the enum, and are compared with the enum after the fetch.
enum TPressKind { Click, DoubleClick };
enum TCloseBy { ExitButton, CloseCall, WindowSystem };

// Runs the event loop as start-up does; a loop that does not end by itself ends with -1 after a
// generous while, so that a fault fails the test instead of hanging it.
int RunEventLoop() {
    // The guard lives on the stack, so it is gone when the loop returns and cannot end the loop of
    // a later test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(10000);
    return QApplication::exec();
}

} // namespace

class TMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void MainWindowSettings();
    void Controls_data();
    void Controls();
    void ResultWindowSettings();
    void StartsEmptyAndIgnoresPresses();
    void PressesReachImage1MouseDown_data();
    void PressesReachImage1MouseDown();
    void ClosingMainWindowEndsEventLoop_data();
    void ClosingMainWindowEndsEventLoop();
    void ClosingResultWindowOnlyHidesIt();
    void FleetAndRestartStartANewGame_data();
    void FleetAndRestartStartANewGame();
};

void TMainWindowTest::MainWindowSettings() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    QCOMPARE(form.windowTitle(), "Tidewar Game (by Quennel)");
    // Size, minimum and maximum are the same, which keeps the user from resizing the window.
    QCOMPARE(form.size(), QSize(1020, 767));
    QCOMPARE(form.minimumSize(), QSize(1020, 767));
    QCOMPARE(form.maximumSize(), QSize(1020, 767));
    QCOMPARE(form.pos(), QPoint(240, 70));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    // WindowMinMaxButtonsHint combines two flags. The test is for a common bit, so either button
    // alone would fail it.
    QVERIFY(!(flags & (Qt::WindowMinMaxButtonsHint | Qt::FramelessWindowHint)));
    // The colour is compared with the application's palette and not with a fixed value, so the
    // check holds under whatever palette the platform gives.
    QCOMPARE(form.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    // QFontInfo reports the font that is really used, not the one asked for, so a face that is
    // missing and replaced shows up here.
    QCOMPARE(QFontInfo(form.font()).family(), "Liberation Sans");
    QCOMPARE(QFontInfo(form.font()).pixelSize(), 11);
    // The screen's own format, so that a repaint copies the picture without converting it.
    QCOMPARE(form.Image1.Picture().format(), QImage::Format_RGB32);
    QCOMPARE(form.Timer1.interval(), 10);
    QVERIFY(!form.Timer1.isActive());
}

void TMainWindowTest::Controls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("fontColour");
    // Image1 and the buttons carry empty font and colour values, because Controls reads those
    // columns for labels only.
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("tabPosition");

    // Label sizes are as the substitute faces measure them.
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QString status = "================";
    // The picture is 4 pixels wider and 1 pixel taller than the window of 1020 by 767, so its last
    // columns and last row are cut off. The last point that can be pressed is therefore (1019,
    // 766).
    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 1024, 768) << ""
                            << "" << 0 << false << QColor() << QColor() << 4;
    QTest::newRow("Label1") << "Label1" << QRect(496, 536, 33, 12) << "Label1"
                            << "Liberation Sans" << 11 << false << QColor(Qt::black) << buttonFace << -1;
    // The eight status labels differ only in name and place, so one loop makes their rows.
    const std::pair<const char*, QPoint> statusLabels[] = {
        {"Label2", {256, 632}}, {"Label4", {560, 560}}, {"Label5", {560, 584}}, {"Label6", {256, 608}},
        {"Label7", {256, 560}}, {"Label8", {256, 584}}, {"Label9", {560, 632}}, {"Label10", {560, 608}}};
    for (const auto& [name, topLeft] : statusLabels)
        QTest::newRow(name) << name << QRect(topLeft, QSize(112, 14)) << status << "Liberation Sans" << 12
                            << true << QColor(Qt::yellow) << QColor(Qt::black) << -1;
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(259, 708, 165, 46) << "FLEET"
                             << "" << 0 << false << QColor() << QColor() << 0;
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(444, 709, 165, 46) << "FIGHT"
                             << "" << 0 << false << QColor() << QColor() << 1;
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(630, 709, 165, 46) << "RESTART"
                             << "" << 0 << false << QColor() << QColor() << 2;
    QTest::newRow("BitBtn4") << "BitBtn4" << QRect(814, 709, 165, 46) << "EXIT"
                             << "" << 0 << false << QColor() << QColor() << 3;
}

void TMainWindowTest::Controls() {
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, fontColour);
    QFETCH(QColor, background);
    QFETCH(int, tabPosition);

    TGameWindows windows;
    QWidget* widget = Control(windows.Form1, control);
    QCOMPARE(widget->geometry(), geometry);
    // The window is not shown in this test. The form's own focusWidget still names the child that
    // would get the focus, while the application's would be null.
    QCOMPARE(TabPosition(*windows.Form1.focusWidget(), *widget), tabPosition);
    // Image1 is neither a label nor a button, so its row checks only the geometry and the tab
    // position.
    if (auto* label = dynamic_cast<TLabel*>(widget)) {
        QCOMPARE(label->Caption(), text);
        const QFontInfo font(label->font());
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(QColor(label->FontColour()), fontColour);
        QCOMPARE(label->palette().color(QPalette::Window), background);
        // The palette alone does not prove that the background is painted. The corner pixel of a
        // rendered label does.
        QCOMPARE(QColor(label->grab().toImage().pixel(0, 0)), background);
    } else if (auto* button = dynamic_cast<TBitBtn*>(widget)) {
        // The word is kept as the accessible name and the button's text is empty. FocusStop in the
        // keyboard test names buttons by the same property.
        QCOMPARE(button->accessibleName(), text);
        QVERIFY(button->text().isEmpty());
    }
}

void TMainWindowTest::ResultWindowSettings() {
    TGameWindows windows;
    TForm2& form = windows.Form2;
    QVERIFY(form.isHidden());
    QCOMPARE(form.pos(), QPoint(560, 283));
    QCOMPARE(form.minimumSize(), QSize(275, 140));
    QCOMPARE(form.maximumSize(), QSize(275, 140));
    // The label's font and the picture are made when the window first announces a result.
    form.Announce(rsYouWin);
    // The picture is slightly smaller than the window, 274 by 138 against 275 by 140.
    QCOMPARE(form.Image1.Picture().size(), QSize(274, 138));
    QCOMPARE(form.Label1.geometry(), QRect(40, 48, 173, 41));
    const QFontInfo font(form.Label1.font());
    QCOMPARE(font.family(), "Comic Neue");
    QCOMPARE(font.pixelSize(), 35);
    QVERIFY(!font.bold());
    QCOMPARE(form.Label1.FontColour(), clYellow);
    QCOMPARE(form.Label1.palette().color(QPalette::Window), QColor(Qt::black));
}

void TMainWindowTest::StartsEmptyAndIgnoresPresses() {
    TGameWindows windows;
    QCOMPARE(NonZero(windows.Game()), QStringList());
    // A deep copy keeps the picture as it was before the presses, whatever is drawn later.
    const QImage background = windows.Form1.Image1.Picture().copy();
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    int pressNumber = 0;
    // The sweep covers x from 0 to 1012 and y from 0 to 754, which is 93 by 59 presses. The
    // buttons take turns, and since 93 is a multiple of 3 each row of the sweep starts with the
    // left button again.
    for (int y = 0; y < 767; y += 13)
        for (int x = 0; x < 1020; x += 11)
            windows.Form1.Image1MouseDown(buttons[pressNumber++ % 3], {}, x, y);
    // The sweep stops short of the right and bottom edges, so the last visible corner gets a press
    // of its own.
    windows.Form1.Image1MouseDown(Qt::LeftButton, {}, 1019, 766);
    QCOMPARE(NonZero(windows.Game()), QStringList());
    QVERIFY(windows.Form1.Image1.Picture() == background);
}

void TMainWindowTest::PressesReachImage1MouseDown_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("reports");
    // The cell is given as column and row, the order in which PlayerShots is indexed.
    QTest::addColumn<QPoint>("shotCell");

    // No cell has negative indices, so this point can stand for a press that must leave the shot
    // map empty.
    const QPoint noShot(-1, -1);
    QTest::newRow("left on a right-grid cell")
        << int(Click) << int(Qt::LeftButton) << QPoint(700, 300) << 1 << QPoint(3, 4);
    QTest::newRow("right on a right-grid cell")
        << int(Click) << int(Qt::RightButton) << QPoint(700, 300) << 1 << QPoint(3, 4);
    QTest::newRow("middle on a right-grid cell")
        << int(Click) << int(Qt::MiddleButton) << QPoint(951, 74) << 1 << QPoint(7, 0);
    QTest::newRow("right on the left grid")
        << int(Click) << int(Qt::RightButton) << QPoint(100, 100) << 1 << noShot;
    QTest::newRow("top-right corner") << int(Click) << int(Qt::LeftButton) << QPoint(1019, 0) << 1 << noShot;
    QTest::newRow("bottom-left corner")
        << int(Click) << int(Qt::RightButton) << QPoint(0, 766) << 1 << noShot;
    QTest::newRow("bottom-right corner")
        << int(Click) << int(Qt::MiddleButton) << QPoint(1019, 766) << 1 << noShot;
    // A double-click must be reported as two presses, yet it leaves only one marked cell, since
    // both fall on the same one.
    QTest::newRow("double-click") << int(DoubleClick) << int(Qt::LeftButton) << QPoint(528, 497) << 2
                                  << QPoint(0, 7);
    QTest::newRow("right double-click")
        << int(DoubleClick) << int(Qt::RightButton) << QPoint(600, 200) << 2 << QPoint(1, 2);
    QTest::newRow("on Label1") << int(Click) << int(Qt::LeftButton) << QPoint(500, 540) << 0 << noShot;
    QTest::newRow("on Label4") << int(Click) << int(Qt::RightButton) << QPoint(561, 561) << 0 << noShot;
    // Label9 starts at (560, 632) and measures 112 by 14, so (671, 645) is its very last pixel.
    // The label must still keep the press from the board there.
    QTest::newRow("double-click on Label9")
        << int(DoubleClick) << int(Qt::LeftButton) << QPoint(671, 645) << 0 << noShot;
}

// Presses go through the window, so that whatever lies at the position takes them, as on screen.
void TMainWindowTest::PressesReachImage1MouseDown() {
    QFETCH(int, kind);
    QFETCH(int, button);
    QFETCH(QPoint, position);
    QFETCH(int, reports);
    QFETCH(QPoint, shotCell);

    TGameWindows windows;
    TForm1& form = windows.Form1;
    form.show();
    // Events are sent to the native window, which has a handle only once it has been shown.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Shots count only in the player's turn, so the game is put there first. Without this the rows
    // that expect a shot would find an empty map.
    form.BitBtn2Click();
    QList<TPress> presses;
    // The handler is copied before it is replaced; the wrapper notes each press and passes it on,
    // so the game reacts as usual. Calling the member itself from the wrapper would recurse
    // without end.
    const auto handler = form.Image1.OnMouseDown;
    form.Image1.OnMouseDown = [&](Qt::MouseButton pressed, Qt::KeyboardModifiers shift, int x, int y) {
        presses << TPress(pressed, QPoint(x, y));
        handler(pressed, shift, x, y);
    };

    const auto mouseButton = Qt::MouseButton(button);
    QWindow* window = form.windowHandle();
    if (kind == DoubleClick) {
        // Press, release, a press that the system makes a double-click, release.
        QTest::mouseDClick(window, mouseButton, {}, position);
        QTest::mouseRelease(window, mouseButton, {}, position);
    } else {
        QTest::mouseClick(window, mouseButton, {}, position);
    }

    // The expected list holds the same press as many times as it should be reported, and none for
    // a label. One comparison thus covers count, button and position.
    QCOMPARE(presses, QList<TPress>(reports, TPress(mouseButton, position)));
    TCellMap shots{};
    if (shotCell != QPoint(-1, -1))
        shots[shotCell.x()][shotCell.y()] = ShotFired;
    // Both maps are turned into rows first, so a failure prints as readable text.
    QCOMPARE(RowsFromMap(windows.Game().PlayerShots), RowsFromMap(shots));
}

void TMainWindowTest::ClosingMainWindowEndsEventLoop_data() {
    // The three columns say how the window is closed, whether the result window is open then, and
    // whether the countdown timer is running.
    QTest::addColumn<int>("closeBy");
    QTest::addColumn<bool>("resultShown");
    QTest::addColumn<bool>("countdown");
    QTest::newRow("EXIT") << int(ExitButton) << false << false;
    QTest::newRow("close") << int(CloseCall) << false << false;
    QTest::newRow("close box") << int(WindowSystem) << false << false;
    QTest::newRow("EXIT with the result window shown") << int(ExitButton) << true << false;
    QTest::newRow("close box with the result window shown") << int(WindowSystem) << true << false;
    QTest::newRow("close box during the countdown") << int(WindowSystem) << false << true;
}

void TMainWindowTest::ClosingMainWindowEndsEventLoop() {
    QFETCH(int, closeBy);
    QFETCH(bool, resultShown);
    QFETCH(bool, countdown);

    TGameWindows windows;
    TForm1& form = windows.Form1;
    form.show();
    if (resultShown)
        windows.Form2.Announce(rsYouWin);
    // Only the timer is switched on, without a shot before it, so that a running timer can be seen
    // not to keep the loop alive.
    if (countdown)
        form.Timer1.SetEnabled(true);
    // The zero timer fires only once the loop is running. Closing before exec would come too early
    // to end it.
    QTimer::singleShot(0, &form, [&] {
        switch (closeBy) {
        case ExitButton:
            QTest::mouseClick(&form.BitBtn4, Qt::LeftButton);
            break;
        case CloseCall:
            form.close();
            break;
        case WindowSystem:
            form.windowHandle()->close();
            break;
        }
    });

    // 0 means that the loop ended through the closing itself; the guard in RunEventLoop would have
    // given -1.
    QCOMPARE(RunEventLoop(), 0);
    QVERIFY(!form.isVisible());
    QVERIFY(!windows.Form2.isVisible());
    // An empty map shows that the computer fired no shot while the window was closing, which
    // matters for the countdown row.
    QCOMPARE(RowsFromMap(windows.Game().ComputerShots), RowsFromMap(TCellMap{}));
}

void TMainWindowTest::ClosingResultWindowOnlyHidesIt() {
    TGameWindows windows;
    windows.Form1.show();
    bool ranAfterClosing = false;
    // The result window is opened and closed inside the running loop, while the main window stays
    // open, so closing it could end the loop if it counted as the last one.
    QTimer::singleShot(0, &windows.Form2, [&] {
        windows.Form2.Announce(rsGameOver);
        windows.Form2.close();
        // This second timer is queued after the result window has closed. Its callback runs only
        // if the loop goes on, and it then closes the main window to end the loop in the normal
        // way.
        QTimer::singleShot(0, &windows.Form1, [&] {
            ranAfterClosing = true;
            windows.Form1.close();
        });
    });
    QCOMPARE(RunEventLoop(), 0);
    QVERIFY(ranAfterClosing);
    QVERIFY(windows.Form2.isHidden());
    // The window is hidden and not destroyed, so its caption can still be read.
    QCOMPARE(windows.Form2.Label1.Caption(), "GAME OVER");
}

void TMainWindowTest::FleetAndRestartStartANewGame_data() {
    QTest::addColumn<QString>("button");
    // The table gives the control's object name, by which Control finds it, and not the word on
    // the button.
    QTest::newRow("FLEET") << "BitBtn1";
    QTest::newRow("RESTART") << "BitBtn3";
}

// Either button, clicked during firing, starts placing a new fleet.
void TMainWindowTest::FleetAndRestartStartANewGame() {
    QFETCH(QString, button);
    TGameWindows windows;
    TForm1& form = windows.Form1;
    // FIGHT works without a fleet being placed and leads straight to the player's turn, the state
    // from which both buttons must start again.
    form.BitBtn2Click();
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    QTest::mouseClick(static_cast<QPushButton*>(Control(form, button)), Qt::LeftButton);
    QCOMPARE(windows.Game().GameMode, gmPlacing);
    // A new game counts from 1, the number of the cell to be placed next, so 1 means that no cell
    // has been placed yet.
    QCOMPARE(windows.Game().ClickCount, 1);
}

TIDEWAR_TEST_MAIN(TMainWindowTest)
#include "tst_mainwindow.moc"
