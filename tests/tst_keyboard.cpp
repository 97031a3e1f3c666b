/*
 * Drives the main form purely with key presses and one mouse click, checking which button holds
 * the focus and what pressing it does to the game. Every test, and every data row, gets its own
 * pair of windows from init, shown and activated before any key is sent, and cleanup destroys
 * them. The tests share only that pair, and they identify buttons by accessible name, so the
 * expected tables read as the player's button labels.
 */
#include "GameWindows.h"
#include "TestMain.h"

#include <QApplication>
#include <QTest>

namespace {

// Gives an empty string when no widget has the focus, so a lost focus shows up as a failed
// comparison instead of a null dereference.
QString FocusedButton() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->accessibleName() : QString();
}

} // namespace

// The keyboard as a player uses it: keys go to whichever button has the focus.
class TKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void FleetHasTheFocusAtStart();
    void TabCyclesThroughTheButtons_data();
    void TabCyclesThroughTheButtons();
    void KeysPressTheFocusedButton_data();
    void KeysPressTheFocusedButton();
    void ClickedButtonTakesTheFocus();

private:
    std::unique_ptr<TGameWindows> windows;
};

void TKeyboardTest::init() {
    windows = std::make_unique<TGameWindows>();
    TForm1& form = windows->Form1;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The offscreen platform activates no window by itself.
    QApplication::setActiveWindow(&form);
    // Qt reports no focus widget while no window is active, and the tests pass that widget
    // straight to keyClick, so activation must be confirmed before a test body runs.
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

void TKeyboardTest::cleanup() {
    windows.reset();
}

void TKeyboardTest::FleetHasTheFocusAtStart() {
    QCOMPARE(QApplication::focusWidget(), &windows->Form1.BitBtn1);
}

void TKeyboardTest::TabCyclesThroughTheButtons_data() {
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("visited");
    // Lists the focus after each key, so FLEET, the starting button, comes fourth. The fifth entry
    // shows that the cycle of four wraps round and goes on.
    QTest::newRow("Tab") << false << QStringList{"FIGHT", "RESTART", "EXIT", "FLEET", "FIGHT"};
    QTest::newRow("Shift+Tab") << true << QStringList{"EXIT", "RESTART", "FIGHT", "FLEET", "EXIT"};
}

void TKeyboardTest::TabCyclesThroughTheButtons() {
    QFETCH(bool, backwards);
    QFETCH(QStringList, visited);
    QStringList focused;
    for (qsizetype step = 0; step < visited.size(); ++step) {
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focused << FocusedButton();
    }
    QCOMPARE(focused, visited);
}

void TKeyboardTest::KeysPressTheFocusedButton_data() {
    // The sign of this column gives the direction and its size the number of presses: -2 goes from
    // FLEET to EXIT to RESTART.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("closed");

    const int none = Qt::NoModifier;
    QTest::newRow("Space at start") << 0 << int(Qt::Key_Space) << none << "FLEET" << int(gmPlacing) << false;
    QTest::newRow("Return at start") << 0 << int(Qt::Key_Return) << none << "FLEET" << int(gmPlacing)
                                     << false;
    QTest::newRow("keypad Enter at start")
        << 0 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "FLEET" << int(gmPlacing) << false;
    QTest::newRow("Tab, Space") << 1 << int(Qt::Key_Space) << none << "FIGHT" << int(gmPlayerTurn) << false;
    QTest::newRow("Tab, Return") << 1 << int(Qt::Key_Return) << none << "FIGHT" << int(gmPlayerTurn) << false;
    QTest::newRow("Tab twice, Space")
        << 2 << int(Qt::Key_Space) << none << "RESTART" << int(gmPlacing) << false;
    QTest::newRow("Shift+Tab twice, Enter")
        << -2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "RESTART" << int(gmPlacing) << false;
    // EXIT leaves the mode at its starting value, so these rows tell a press by the form being
    // hidden.
    QTest::newRow("Tab 3 times, Space")
        << 3 << int(Qt::Key_Space) << none << "EXIT" << int(gmWaiting) << true;
    QTest::newRow("Shift+Tab, Return")
        << -1 << int(Qt::Key_Return) << none << "EXIT" << int(gmWaiting) << true;
    QTest::newRow("Tab 5 times, Space")
        << 5 << int(Qt::Key_Space) << none << "FIGHT" << int(gmPlayerTurn) << false;
}

void TKeyboardTest::KeysPressTheFocusedButton() {
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, button);
    QFETCH(int, mode);
    QFETCH(bool, closed);

    for (int tab = 0; tab < std::abs(tabs); ++tab) {
        if (tabs < 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // FLEET and RESTART both lead to gmPlacing, so the mode alone could not tell them apart.
    // Checking the name first also stops the test before the key reaches a wrong button.
    QCOMPARE(FocusedButton(), button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(windows->Game().GameMode), mode);
    QCOMPARE(windows->Form1.isVisible(), !closed);
}

void TKeyboardTest::ClickedButtonTakesTheFocus() {
    QTest::mouseClick(&windows->Form1.BitBtn2, Qt::LeftButton);
    QCOMPARE(FocusedButton(), "FIGHT");
    // Tab must carry on from the clicked button, not from the one focused at start.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusedButton(), "RESTART");
}

TIDEWAR_TEST_MAIN(TKeyboardTest)
#include "tst_keyboard.moc"
