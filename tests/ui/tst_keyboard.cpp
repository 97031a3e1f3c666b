/*
 * Drives the main window by keyboard and checks where the focus goes, what the focused button or
 * the board does with a key, and where the cursor lies afterwards. Keys are written as text and
 * sent one at a time to whichever widget has the focus at that moment, so a test reads like a
 * player's typing. Steps shared with the mouse tests go through KeyStep, which passes button and
 * '=' steps on and types the rest on the board. The last test plays the same steps by keys and by
 * mouse in two sets of windows and compares the results. The windows must be active before a key
 * is typed, which init sees to.
 */
#include "Play.h"
#include "TestMain.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

namespace {

// The button with the focus by its word, or "board".
QString FocusStop(TForm1& form) {
    // With no widget in focus the answer is an empty string, which matches neither "board" nor a
    // button's word, so a lost focus fails the comparison.
    QWidget* focused = QApplication::focusWidget();
    if (focused == &form.Image1)
        return QStringLiteral("board");
    return focused ? focused->accessibleName() : QString();
}

// Keys as a player types them, "Tab, Shift+Backtab, Num+Right", to whatever has the focus.
void Type(const QString& keys) {
    // Empty parts are skipped, so an empty string types nothing. KeysPressTheFocusedButton and
    // ArrowsTo both count on that.
    for (const QString& key : keys.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        // Each part holds one key with its modifiers, so only the first combination of the parsed
        // sequence is used. "Num+Right" becomes Key_Right with the keypad modifier.
        const QKeyCombination combination = QKeySequence::fromString(key)[0];
        // The focus widget is asked for again at each key: in "Tab, Space" the Tab goes to FLEET
        // and the Space to FIGHT.
        QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
    }
}

// Keys on the board, which takes the focus first as Tab would give it.
void TypeOnBoard(TForm1& form, const QString& keys) {
    // The focus is set only when it is elsewhere, so keys that follow one another on the board
    // cause no extra focus change.
    if (!form.Image1.hasFocus())
        form.Image1.setFocus(Qt::TabFocusReason);
    Type(keys);
}

// Where the cursor lies, named as steps name cells: "A8" on the left grid, ">A8" on the right one.
QString CursorCell(const TForm1& form) {
    // The ">" makes a cursor on the wrong grid differ from the expected name, even when column and
    // row are right.
    return (form.Cursor.Side() == gsComputer ? ">" : "") + CellName(form.Cursor.Column(), form.Cursor.Row());
}

// The arrows from the cursor to a cell of its grid.
QString ArrowsTo(const TForm1& form, QPoint cell) {
    // The keys are worked out from the cursor's present place, so they must be typed before it
    // moves again. From A8, column 0 and row 0, to C5, column 2 and row 3, they are "Right, Right,
    // Down, Down, Down". For the cell under the cursor the result is empty.
    QStringList keys;
    for (int column = form.Cursor.Column(); column != cell.x(); column += column < cell.x() ? 1 : -1)
        keys << (column < cell.x() ? "Right" : "Left");
    for (int row = form.Cursor.Row(); row != cell.y(); row += row < cell.y() ? 1 : -1)
        keys << (row < cell.y() ? "Down" : "Up");
    return keys.join(", ");
}

// A step of play as Step takes it, but keys for the board in place of cell presses.
void KeyStep(TForm1& form, const QString& step) {
    // Anything that is neither one of these three words nor an '=' step is taken as a list of
    // keys, so a cell name such as "C3" must not come here.
    const bool button =
        step == QLatin1String("FLEET") || step == QLatin1String("FIGHT") || step == QLatin1String("RESTART");
    if (button || step.startsWith('='))
        Step(form, step);
    else
        TypeOnBoard(form, step);
}

} // namespace

// The keyboard as a player uses it: keys go to whatever has the focus, a button or the board.
class TKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function and each row of its data, so
    // no row sees the game or the focus that another one left.
    void init();
    void cleanup();
    void FleetHasTheFocusAtStart();
    void TabCyclesThroughTheButtonsAndTheBoard_data();
    void TabCyclesThroughTheButtonsAndTheBoard();
    void KeysPressTheFocusedButton_data();
    void KeysPressTheFocusedButton();
    void ClickedButtonTakesTheFocus();
    void ClickOnTheBoardLeavesTheFocus();
    void CursorMoves_data();
    void CursorMoves();
    void KeyPressEqualsAMouseDownAtTheCentre_data();
    void KeyPressEqualsAMouseDownAtTheCentre();

private:
    std::unique_ptr<TGameWindows> windows;
};

void TKeyboardTest::init() {
    windows = std::make_unique<TGameWindows>();
    TForm1& form = windows->Form1;
    // Keys go to the application's focus widget, which exists only while a window is active. If
    // this fails, Qt Test does not run the test function for that row.
    QVERIFY(ShowActive(form));
}

void TKeyboardTest::cleanup() {
    // Destroying the windows here means the old set is gone before init builds the next; an
    // assignment alone would build the new set first.
    windows.reset();
}

void TKeyboardTest::FleetHasTheFocusAtStart() {
    QCOMPARE(QApplication::focusWidget(), &windows->Form1.BitBtn1);
}

void TKeyboardTest::TabCyclesThroughTheButtonsAndTheBoard_data() {
    QTest::addColumn<QString>("key");
    // The list begins with the stop after FLEET, where the focus starts. There are five stops, so
    // the sixth press shows that the cycle closes.
    QTest::addColumn<QStringList>("visited");
    QTest::newRow("Tab") << "Tab" << QStringList{"FIGHT", "RESTART", "EXIT", "board", "FLEET", "FIGHT"};
    QTest::newRow("Shift+Tab") << "Shift+Backtab"
                               << QStringList{"board", "EXIT", "RESTART", "FIGHT", "FLEET", "board"};
}

void TKeyboardTest::TabCyclesThroughTheButtonsAndTheBoard() {
    QFETCH(QString, key);
    QFETCH(QStringList, visited);
    QStringList focused;
    // The stops are gathered first and compared as a whole, so the comparison covers their order
    // as well as their names.
    for (qsizetype step = 0; step < visited.size(); ++step) {
        Type(key);
        focused << FocusStop(windows->Form1);
    }
    QCOMPARE(focused, visited);
}

// The last key of a row does the pressing and the ones before it only move the focus. The word in
// "button" is where the focus must be just before that last key.
void TKeyboardTest::KeysPressTheFocusedButton_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("closed");

    QTest::newRow("Space at start") << "Space"
                                    << "FLEET" << int(gmPlacing) << false;
    QTest::newRow("Return at start") << "Return"
                                     << "FLEET" << int(gmPlacing) << false;
    QTest::newRow("keypad Enter at start") << "Num+Enter"
                                           << "FLEET" << int(gmPlacing) << false;
    QTest::newRow("Tab, Space") << "Tab, Space"
                                << "FIGHT" << int(gmPlayerTurn) << false;
    QTest::newRow("Tab, Return") << "Tab, Return"
                                 << "FIGHT" << int(gmPlayerTurn) << false;
    QTest::newRow("Tab twice, Space") << "Tab, Tab, Space"
                                      << "RESTART" << int(gmPlacing) << false;
    QTest::newRow("Shift+Tab 3 times, Enter") << "Shift+Backtab, Shift+Backtab, Shift+Backtab, Num+Enter"
                                              << "RESTART" << int(gmPlacing) << false;
    // EXIT closes the window without starting a game, so the mode is still gmWaiting.
    QTest::newRow("Tab 3 times, Space") << "Tab, Tab, Tab, Space"
                                        << "EXIT" << int(gmWaiting) << true;
    QTest::newRow("Shift+Tab twice, Return") << "Shift+Backtab, Shift+Backtab, Return"
                                             << "EXIT" << int(gmWaiting) << true;
    // Five Tabs lead back to FLEET and the sixth goes on to FIGHT, so a button works after a full
    // round too.
    QTest::newRow("Tab 6 times, Space") << "Tab, Tab, Tab, Tab, Tab, Tab, Space"
                                        << "FIGHT" << int(gmPlayerTurn) << false;
}

void TKeyboardTest::KeysPressTheFocusedButton() {
    QFETCH(QString, keys);
    QFETCH(QString, button);
    QFETCH(int, mode);
    QFETCH(bool, closed);

    // For a row with a single key, mid(0, 0) is empty and nothing is typed before the focus check,
    // which then looks at the focus as it was at start.
    const QStringList typed = keys.split(", ");
    Type(typed.mid(0, typed.size() - 1).join(", "));
    QCOMPARE(FocusStop(windows->Form1), button);
    Type(typed.last());
    QCOMPARE(int(windows->Game().GameMode), mode);
    QCOMPARE(windows->Form1.isVisible(), !closed);
}

void TKeyboardTest::ClickedButtonTakesTheFocus() {
    QTest::mouseClick(&windows->Form1.BitBtn2, Qt::LeftButton);
    QCOMPARE(FocusStop(windows->Form1), "FIGHT");
    // The next Tab has to go on from the clicked button, not from FLEET, where the focus was
    // before.
    Type("Tab");
    QCOMPARE(FocusStop(windows->Form1), "RESTART");
}

// A click on the board acts on the cell and leaves the focus on the button; keys on the board keep
// it on the board, the fleet's last cell and the battle's first shot included.
void TKeyboardTest::ClickOnTheBoardLeavesTheFocus() {
    TForm1& form = windows->Form1;
    Type("Space");
    Press(form, "C3");
    QCOMPARE(FocusStop(form), "FLEET");
    // A new game starts this count at 1, so one accepted cell makes it 2.
    QCOMPARE(windows->Game().ClickCount, 2);
    Type("Shift+Backtab");
    QCOMPARE(FocusStop(form), "board");
    // C3 is already placed by the mouse, so the loop starts at the second cell and ends with the
    // fleet's last.
    for (int cell = 2; cell <= FleetCells; ++cell)
        Type("Right, Space");
    // A ship number one past the last ship means that the whole fleet is placed.
    QCOMPARE(windows->Game().ShipNo, ShipCount + 1);
    Click(form.BitBtn2);
    TypeOnBoard(form, "Space");
    // FIGHT puts the cursor on the computer's A8, column 0 and row 0, so the Space must have
    // marked that entry.
    QVERIFY(windows->Game().PlayerShots[0][0] != ShotNone);
    QCOMPARE(FocusStop(form), "board");
}

void TKeyboardTest::CursorMoves_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("cell");
    QTest::newRow("at start, on the left grid") << QStringList{} << "A8";
    QTest::newRow("right and down") << QStringList{"FLEET", "Right, Down, Right"} << "C7";
    QTest::newRow("stops at the left and top edges")
        << QStringList{"FLEET", "Left, Up, Right, Left, Left"} << "A8";
    // Seven presses lead from row 8 to row 1; the other two must change nothing.
    QTest::newRow("stops at the bottom edge")
        << QStringList{"FLEET", "Down, Down, Down, Down, Down, Down, Down, Down, Down"} << "A1";
    QTest::newRow("End, then stops at the right edge") << QStringList{"FLEET", "Down, End, Right"} << "H7";
    QTest::newRow("Home") << QStringList{"FLEET", "End, Up, Down, Home"} << "A7";
    QTest::newRow("keypad arrows") << QStringList{"FLEET", "Num+Right, Num+Down"} << "B7";
    // Ctrl, Shift and Alt keep the cursor still, while the keypad modifier in the row above does
    // not.
    QTest::newRow("arrows with a modifier are left alone")
        << QStringList{"FLEET", "Ctrl+Right, Shift+Down, Alt+End"} << "A8";
    QTest::newRow("placing presses leave it") << QStringList{"FLEET", "Right, Space, Down, Return"} << "B7";
    QTest::newRow("a new game puts it on A8") << QStringList{"FLEET", "Right, Down", "RESTART"} << "A8";
    QTest::newRow("FIGHT puts it on the computer's A8")
        << QStringList{"FLEET", "Right, Down", "FIGHT"} << ">A8";
    // Right and Down lead from >A8 to >B7. After the shot and the computer's answer, one more
    // Right must go on from there to >C7.
    QTest::newRow("it stays through the computer's turn")
        << QStringList{"FLEET", "FIGHT", "Right, Down, Space", "=A1", "Right"} << ">C7";
    // The first Space fires and starts the countdown. Right and End must still move the cursor
    // from A8 over B8 to H8, with a second Space in between.
    QTest::newRow("keys during the countdown move it")
        << QStringList{"FLEET", "FIGHT", "Space, Right, Space, End"} << ">H8";
    QTest::newRow("RESTART brings it back to the left grid")
        << QStringList{"FLEET", "FIGHT", "Right", "RESTART"} << "A8";
}

// Arrows, Home and End on the grid where presses act in each mode; Space and Enter leave it.
void TKeyboardTest::CursorMoves() {
    QFETCH(QStringList, steps);
    QFETCH(QString, cell);
    TForm1& form = windows->Form1;
    for (const QString& step : steps)
        KeyStep(form, step);
    QCOMPARE(CursorCell(form), cell);
}

void TKeyboardTest::KeyPressEqualsAMouseDownAtTheCentre_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("placing the whole fleet") << QStringList{"FLEET"} + TenInside;
    QTest::newRow("placing one cell twice, then FIGHT early")
        << QStringList{"FLEET", "C3", "C3", "D3", "FIGHT", ">C3", "=A1", ">C3", ">A8"};
    QTest::newRow("a whole battle, a hit, a miss, one shot during the countdown")
        << QStringList{"FLEET"} + TenInside + QStringList{"FIGHT", ">A8", "=A1", ">D5", ">E5", "=B1"};
    QTest::newRow("before any game") << QStringList{"A8", "H1"};
}

// Space on a cell does what a left mouse-down at its centre does: the same game state, labels and
// picture, byte for byte.
void TKeyboardTest::KeyPressEqualsAMouseDownAtTheCentre() {
    QFETCH(QStringList, steps);
    // The windows from init have the focus and take the keys; the second set takes the mouse
    // presses. Both must be given the same steps in the same order for the final comparison to
    // mean anything.
    TGameWindows& byKeys = *windows;
    TGameWindows mouseWindows;
    TForm1& byMouse = mouseWindows.Form1;
    for (const QString& step : steps) {
        const bool cell = CellPress.match(step).hasMatch();
        if (!cell) {
            Step(byMouse, step);
            KeyStep(byKeys.Form1, step);
            continue;
        }
        Press(byMouse, step);
        // The comparison with '>' yields 1 or 0, the number of characters to drop: ">C3" becomes
        // "C3", and "C3" stays whole.
        TypeOnBoard(byKeys.Form1, ArrowsTo(byKeys.Form1, CellNamed(QStringView(step).mid(step[0] == '>'))));
        // The full step name is compared, grid included, so a cursor that went astray is reported
        // here and not as a puzzling difference in the game state.
        QCOMPARE(CursorCell(byKeys.Form1), step);
        TypeOnBoard(byKeys.Form1, "Space");
    }
    QVERIFY(byKeys.Game() == mouseWindows.Game());
    // The cast is not checked at run time, so a name added to this list must belong to a TLabel.
    for (const char* label :
         {"Label1", "Label2", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10"})
        QCOMPARE(static_cast<TLabel*>(Control(byKeys.Form1, label))->Caption(),
                 static_cast<TLabel*>(Control(byMouse, label))->Caption());
    QVERIFY(byKeys.Form1.Image1.Picture() == byMouse.Image1.Picture());
}

// The test class is declared in a .cpp file, so its moc output has to be included after it for the
// slots to be found.
TIDEWAR_TEST_MAIN(TKeyboardTest)
#include "tst_keyboard.moc"
