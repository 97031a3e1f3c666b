#include "Play.h"
#include "TestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <array>
#include <map>

// The game as a screen reader reads and plays it, through Qt's accessibility interfaces: the board's
// two grids as tables of cells that read what the picture shows, presses through the cells' action,
// and the events that tell of changes.
class TAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void NothingBuiltOrSentWithoutAssistiveTechnology();
    void Tables_data();
    void Tables();
    void Windows();
    void CellsReadWhatThePictureShows_data();
    void CellsReadWhatThePictureShows();
    void HiddenFleetStaysHidden_data();
    void HiddenFleetStaysHidden();
    void PressActsAsAMouseDown_data();
    void PressActsAsAMouseDown();
    void ExtentsLandOnTheCell_data();
    void ExtentsLandOnTheCell();
    void ChangeEventsSent();
    void ResultAnnounced();
    void CursorCellIsTheFocus();
    void NewsSpoken_data();
    void NewsSpoken();
    void ResultToldAfterTheLastShot_data();
    void ResultToldAfterTheLastShot();
    void ScoreboardSaysWhoseAndWhat_data();
    void ScoreboardSaysWhoseAndWhat();
    void ShotNamesToldAsTheyRead();
};

namespace {

QAccessibleInterface* Grid(TForm1& form, TGridSide side) {
    return QAccessible::queryAccessibleInterface(&form.Image1)->child(side);
}

QAccessibleInterface* CellAt(TForm1& form, TGridSide side, QPoint cell) {
    return Grid(form, side)->tableInterface()->cellAt(cell.y(), cell.x());
}

QAccessibleInterface* Cell(TForm1& form, TGridSide side, QStringView name) {
    return CellAt(form, side, CellNamed(name));
}

// The words a cell must read for the fill and mark that the picture shows there (the readers of
// Play.h: 'y' or 'l' a ship's fill, 'x' a cross, 'o' a ring).
QString WordsFor(TGridSide side, QChar fill, QChar mark) {
    QStringList words;
    if (fill == 'y')
        words << QStringLiteral("part of a ship of two");
    else if (fill == 'l')
        words << QStringLiteral("part of a ship of three");
    else if (side == gsPlayer)
        words << QStringLiteral("empty");
    if (mark == 'x')
        words << QStringLiteral("hit");
    else if (mark == 'o')
        words << QStringLiteral("missed");
    else if (side == gsComputer)
        words << QStringLiteral("not fired at");
    return words.join(QStringLiteral(", "));
}

// One line a cell, "A8 | A8 empty" (name | text), as the cells read or as the picture shows. A cell
// has no description, which a screen reader would say again after the text; one shows at the end.
QString ReadCells(TForm1& form, TGridSide side) {
    QStringList lines;
    for (int row = 0; row < GridCells; ++row)
        for (int column = 0; column < GridCells; ++column) {
            QAccessibleInterface* cell = CellAt(form, side, {column, row});
            const QAccessibleTextInterface* text = cell->textInterface();
            QString line = cell->text(QAccessible::Name) + " | " + text->text(0, text->characterCount());
            if (const QString description = cell->text(QAccessible::Description); !description.isEmpty())
                line += " | description: " + description;
            lines << line;
        }
    return lines.join('\n');
}

QString PictureCells(TForm1& form, TGridSide side) {
    const int left = side == gsPlayer ? PlayerGridLeft : ComputerGridLeft;
    const QStringList fills = FillBoard(form.Image1.Picture(), left, PlayerGridTop).split('\n');
    const QStringList marks = MarksBoard(form.Image1.Picture(), left, PlayerGridTop).split('\n');
    QStringList lines;
    for (int row = 0; row < GridCells; ++row)
        for (int column = 0; column < GridCells; ++column) {
            const QString words = WordsFor(side, fills[row][column], marks[row][column]);
            lines << CellName(column, row) + " | " + CellName(column, row) + ' ' + words;
        }
    return lines.join('\n');
}

// The computer's targets: the empty cells of the TenInside fleet, one a turn.
const QStringList ComputerMisses{"C1", "D1", "C2", "D2", "E2", "F2", "G2", "H2", "B3", "C3", "D3"};

// FLEET, the TenInside fleet, FIGHT, then each shot answered by the computer.
QStringList GameSteps(const QStringList& shots, const QStringList& answers) {
    QStringList steps = QStringList{"FLEET"} + TenInside + QStringList{"FIGHT"};
    for (int turn = 0; turn < shots.size(); ++turn)
        steps << '>' + shots[turn] << '=' + answers[turn];
    return steps;
}

struct TEventLog {
    struct TEntry {
        QAccessible::Event Type;
        QAccessibleInterface* Interface;
        QString Text;
    };
    static inline std::vector<TEntry> Entries;
    static void Record(QAccessibleEvent* event) {
        const auto* update = dynamic_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleInterface* iface = event->accessibleInterface();
        const bool news =
            event->type() == QAccessible::ObjectShow && iface->role() == QAccessible::Notification;
        // A name change carries the name as it reads when told, as the platform sends it.
        const bool named = news || event->type() == QAccessible::NameChanged;
        Entries.push_back({event->type(), iface,
                           update  ? update->textRemoved() + " -> " + update->textInserted()
                           : named ? iface->text(QAccessible::Name)
                                   : QString()});
    }
    // What the notifications that showed said, in the order told; or, `readNow`, what they say now.
    static QStringList News(bool readNow = false) {
        QStringList news;
        for (const TEntry& entry : Entries)
            if (entry.Type == QAccessible::ObjectShow && entry.Interface->role() == QAccessible::Notification)
                news << (readNow ? entry.Interface->text(QAccessible::Name) : entry.Text);
        return news;
    }
    // The cells told to have the focus, named as steps name them.
    static QStringList FocusedCells(TForm1& form) {
        QStringList names;
        for (const TEntry& entry : Entries)
            if (entry.Type == QAccessible::Focus && entry.Interface->role() == QAccessible::Cell)
                names << (entry.Interface->parent() == Grid(form, gsComputer) ? ">" : "") +
                             entry.Interface->text(QAccessible::Name);
        return names;
    }
    // What the text updates said, in the order told.
    static QStringList TextUpdates() {
        QStringList updates;
        for (const TEntry& entry : Entries)
            if (entry.Type == QAccessible::TextUpdated)
                updates << entry.Text;
        return updates;
    }

    // The cells told of a change of their text, in the order told, named as steps name them: "A8" on
    // the left grid, ">A8" on the right one.
    static QStringList ChangedCells(TForm1& form) {
        QStringList names;
        for (const TEntry& entry : Entries)
            if (entry.Type == QAccessible::TextUpdated && entry.Interface->role() == QAccessible::Cell)
                names << (entry.Interface->parent() == Grid(form, gsComputer) ? ">" : "") +
                             entry.Interface->text(QAccessible::Name);
        return names;
    }
    // The name last told for an object, or FIRST if none was told.
    static QString LastName(QObject* object, const QString& first) {
        QString name = first;
        for (const TEntry& entry : Entries)
            if (entry.Type == QAccessible::NameChanged && entry.Interface->object() == object)
                name = entry.Text;
        return name;
    }
    static int Count(QAccessible::Event type, QObject* object) {
        int count = 0;
        for (const TEntry& entry : Entries)
            count += entry.Type == type && entry.Interface->object() == object ? 1 : 0;
        return count;
    }
};

// Switched on by the platform as a screen reader connects; Qt's own accessibility tests do the same.
void SetPlatformAccessibility(bool active) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

// As a screen reader connects: events go to the log instead of the platform.
void ConnectAssistiveTechnology() {
    TEventLog::Entries.clear();
    QAccessible::installUpdateHandler(TEventLog::Record);
    SetPlatformAccessibility(true);
}

} // namespace

void TAccessibilityTest::cleanup() {
    SetPlatformAccessibility(false);
    QAccessible::installUpdateHandler(nullptr);
}

// Play with no screen reader: no grid or cell is made, and nothing listens to the painter.
void TAccessibilityTest::NothingBuiltOrSentWithoutAssistiveTechnology() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    QVERIFY(!QAccessible::isActive());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const QString& step : GameSteps({"A8", "C5"}, {"A8", "C1"}))
        Step(form, step);
    QCoreApplication::processEvents();
    QVERIFY(!form.Painted.Listened());
    // Once a screen reader asks for the board's grids, it listens.
    QAccessible::queryAccessibleInterface(&form.Image1)->child(gsPlayer);
    QVERIFY(form.Painted.Listened());
}

void TAccessibilityTest::Tables_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("name");
    QTest::newRow("left: the player's fleet") << int(gsPlayer) << "Your fleet";
    QTest::newRow("right: the computer's fleet") << int(gsComputer) << "Computer's fleet";
}

// Eight by eight cells named as the board names them, under the letters and beside the numbers
// that the board shows.
void TAccessibilityTest::Tables() {
    QFETCH(int, side);
    QFETCH(QString, name);
    TGameWindows windows;
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&windows.Form1.Image1);
    QCOMPARE(board->text(QAccessible::Name), "Game board");
    QCOMPARE(board->childCount(), 2);
    QAccessibleInterface* grid = board->child(side);
    QCOMPARE(grid->role(), QAccessible::Table);
    QCOMPARE(grid->text(QAccessible::Name), name);
    QCOMPARE(grid->parent(), board);
    QAccessibleTableInterface* table = grid->tableInterface();
    QCOMPARE(table->rowCount(), 8);
    QCOMPARE(table->columnCount(), 8);
    QString columns;
    QString rows;
    QStringList names;
    for (int i = 0; i < GridCells; ++i) {
        columns += table->columnDescription(i);
        rows += table->rowDescription(i);
    }
    QCOMPARE(columns, "ABCDEFGH");
    QCOMPARE(rows, "87654321");
    for (int row = 0; row < GridCells; ++row)
        for (int column = 0; column < GridCells; ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->parent(), grid);
            QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
            QCOMPARE(place->table(), grid);
            QCOMPARE(QPoint(place->columnIndex(), place->rowIndex()), QPoint(column, row));
            const QString header = place->columnHeaderCells().value(0)->text(QAccessible::Name) +
                                   place->rowHeaderCells().value(0)->text(QAccessible::Name);
            QCOMPARE(cell->text(QAccessible::Name), header);
            names << header;
        }
    QCOMPARE(names.first(), "A8");
    QCOMPARE(names.last(), "H1");
    QCOMPARE(table->cellAt(8, 0), nullptr);
}

void TAccessibilityTest::Windows() {
    TGameWindows windows;
    QAccessibleInterface* mainWindow = QAccessible::queryAccessibleInterface(&windows.Form1);
    QCOMPARE(mainWindow->role(), QAccessible::Window);
    QCOMPARE(mainWindow->text(QAccessible::Name), "Tidewar Game (by Quennel)");
    QAccessibleInterface* resultWindow = QAccessible::queryAccessibleInterface(&windows.Form2);
    QCOMPARE(resultWindow->role(), QAccessible::AlertMessage);
    windows.Form2.Label1.SetCaption(QStringLiteral("GAME OVER"));
    QCOMPARE(resultWindow->text(QAccessible::Name), "GAME OVER");
    const QAccessibleInterface* status = QAccessible::queryAccessibleInterface(&windows.Form1.Label8);
    QCOMPARE(status->text(QAccessible::Description), "Your last shot's result");
}

void TAccessibilityTest::CellsReadWhatThePictureShows_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("YOU WIN !!, the fleet revealed over the player's marks")
        << GameSteps(QStringList{"C5"} + TestFleetCells, ComputerMisses);
    QTest::newRow("GAME OVER, the fleet revealed with the marks painted again")
        << GameSteps({"C5", "D5", "A8", "E5", "F5", "C4", "D4", "E4", "F4", "B8"}, TenInside);
    // A new game covers the marks; a countdown that outlives it marks the new left grid, which the
    // next placed ship covers again.
    QTest::newRow("RESTART during a countdown, then placing over the computer's mark")
        << QStringList{"FLEET", "A8", "B8", "FIGHT", ">A8", "RESTART", "=A8", "RESTART", "A8", "B8"};
    QTest::newRow("FIGHT before the fleet is complete: the ships so far stay")
        << QStringList{"FLEET", "A8", "B8", "D8", "FIGHT", ">H1", "=D8"};
}

// After every step of a scripted game each cell reads the fill and mark that the picture shows.
void TAccessibilityTest::CellsReadWhatThePictureShows() {
    QFETCH(QStringList, steps);
    TGameWindows windows;
    TForm1& form = windows.Form1;
    for (const QString& step : steps) {
        Step(form, step);
        for (TGridSide side : {gsPlayer, gsComputer})
            QVERIFY2(ReadCells(form, side) == PictureCells(form, side),
                     qPrintable(QStringLiteral("after %1, %2 grid:\n%3")
                                    .arg(step, side == gsPlayer ? "left" : "right", ReadCells(form, side))));
    }
}

void TAccessibilityTest::HiddenFleetStaysHidden_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("before any shot") << GameSteps({}, {})
                                     << QStringList{"A8: not fired at", "B8: not fired at",
                                                    "C1: not fired at"};
    QTest::newRow("after a hit") << GameSteps({"A8"}, {"C1"})
                                 << QStringList{"A8: hit", "B8: not fired at", "C1: not fired at"};
    QTest::newRow("after a miss") << GameSteps({"C5"}, {"C1"})
                                  << QStringList{"A8: not fired at", "C5: missed", "C1: not fired at"};
    QTest::newRow("after the reveal")
        << GameSteps(QStringList{"C5"} + TestFleetCells.mid(0, 9), ComputerMisses) + QStringList{">H1"}
        << QStringList{"A8: part of a ship of two, hit", "C1: part of a ship of three, hit", "C5: missed",
                       "D1: not fired at"};
    // The reveal is drawn once the tenth hit comes, not at the ninth.
    QTest::newRow("one hit before the reveal")
        << GameSteps(TestFleetCells.mid(0, 9), ComputerMisses) << QStringList{"G1: hit", "H1: not fired at"};
}

// The computer's fleet reads only as what has been drawn of it, on the right grid.
void TAccessibilityTest::HiddenFleetStaysHidden() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    TGameWindows windows;
    TForm1& form = windows.Form1;
    for (const QString& step : steps)
        Step(form, step);
    // A screen reader comes to the labels through the window.
    QAccessible::queryAccessibleInterface(&form);
    QStringList read;
    for (const QString& line : expected) {
        const QString name = line.section(':', 0, 0);
        const QAccessibleTextInterface* text = Cell(form, gsComputer, name)->textInterface();
        read << name + ": " + text->text(name.size() + 1, text->characterCount());
    }
    QCOMPARE(read, expected);
}

void TAccessibilityTest::PressActsAsAMouseDown_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("placing, a ship shown once complete") << QStringList{"FLEET", "A8", "B8", "A6"};
    // A press on the right grid while placing uses up the ship's position.
    QTest::newRow("placing, with presses on the right grid")
        << QStringList{"FLEET", "A8", ">C5", "D8", "E8", ">A1", "A6", "A5", "F1", "G1"};
    QTest::newRow("firing, during the countdown and at a cell fired at before")
        << GameSteps({"A8", "C5"}, {"A8", "C1"}) + QStringList{">C5", ">B8", ">G8", "=D1", ">G8"};
    QTest::newRow("a press before any game does nothing") << QStringList{"A8", ">C5"};
}

// Cells pressed through their action and cells pressed by the mouse leave the same game, the same
// picture and the same labels.
void TAccessibilityTest::PressActsAsAMouseDown() {
    QFETCH(QStringList, steps);
    TGameWindows byMouse;
    TGameWindows byAction;
    for (const QString& step : steps) {
        Step(byMouse.Form1, step);
        if (!CellPress.match(step).hasMatch()) {
            Step(byAction.Form1, step);
            continue;
        }
        const bool right = step.startsWith('>');
        QAccessibleInterface* cell =
            Cell(byAction.Form1, right ? gsComputer : gsPlayer, QStringView(step).mid(right));
        QCOMPARE(cell->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    const TGameState& mouse = byMouse.Game();
    const TGameState& action = byAction.Game();
    QCOMPARE(ShipsText(action.PlayerShips), ShipsText(mouse.PlayerShips));
    QCOMPARE(PendingText(action), PendingText(mouse));
    QCOMPARE(RowsFromMap(action.PlayerShots), RowsFromMap(mouse.PlayerShots));
    QCOMPARE(RowsFromMap(action.ComputerShots), RowsFromMap(mouse.ComputerShots));
    QCOMPARE(
        QList<int>({action.GameMode, action.ClickCount, action.CellPos, action.ShipNo, action.TickCount}),
        QList<int>({mouse.GameMode, mouse.ClickCount, mouse.CellPos, mouse.ShipNo, mouse.TickCount}));
    QCOMPARE(byAction.Form1.Label7.Caption(), byMouse.Form1.Label7.Caption());
    QCOMPARE(byAction.Form1.Timer1.Enabled(), byMouse.Form1.Timer1.Enabled());
    QVERIFY(byAction.Form1.Image1.Picture() == byMouse.Form1.Image1.Picture());
}

void TAccessibilityTest::ExtentsLandOnTheCell_data() {
    QTest::addColumn<bool>("maximised");
    QTest::newRow("window of its fitted size") << false;
    QTest::newRow("maximised, the game centred in it") << true;
}

// A press on a cell's screen extents, at its centre or one pixel inside its corners, reaches the
// game as a press on that cell, at whatever factor and place the game is shown (CTest runs this on
// screens where the game is scaled down and at 200 %); neighbouring cells' extents meet, neither
// overlapping nor leaving a gap.
void TAccessibilityTest::ExtentsLandOnTheCell() {
    QFETCH(bool, maximised);
    TGameWindows windows;
    TForm1& form = windows.Form1;
    if (maximised)
        form.showMaximized();
    else
        form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPoint pressed;
    form.Image1.OnMouseDown = [&pressed](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        pressed = {x, y};
    };
    for (TGridSide side : {gsPlayer, gsComputer}) {
        const int left = side == gsPlayer ? PlayerGridLeft : ComputerGridLeft;
        for (int row = 0; row < GridCells; ++row)
            for (int column = 0; column < GridCells; ++column) {
                const QRect extents = CellAt(form, side, {column, row})->rect();
                if (column + 1 < GridCells)
                    QCOMPARE(CellAt(form, side, {column + 1, row})->rect().left(), extents.right() + 1);
                if (row + 1 < GridCells)
                    QCOMPARE(CellAt(form, side, {column, row + 1})->rect().top(), extents.bottom() + 1);
                for (QPoint point : {extents.center(), extents.topLeft() + QPoint(1, 1),
                                     extents.bottomRight() - QPoint(1, 1)}) {
                    QTest::mousePress(&form.Image1, Qt::LeftButton, {}, form.Image1.mapFromGlobal(point));
                    QTest::mouseRelease(&form.Image1, Qt::LeftButton, {}, form.Image1.mapFromGlobal(point));
                    QCOMPARE(
                        CellName(PixelToCell(pressed.x(), left), PixelToCell(pressed.y(), PlayerGridTop)),
                        CellName(column, row));
                }
            }
    }
}

// With a screen reader connected, each cell whose drawing changed is told once the handler that drew
// it has returned; a cell drawn over with what it showed before is not.
void TAccessibilityTest::ChangeEventsSent() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    ConnectAssistiveTechnology();
    QAccessible::queryAccessibleInterface(&form.Image1)->child(gsPlayer);
    const auto told = [&form] {
        QCoreApplication::processEvents();
        const QStringList cells = TEventLog::ChangedCells(form);
        TEventLog::Entries.clear();
        return cells;
    };
    for (const QString& step : QStringList{"FLEET", "A8", "B8", "D8"})
        Step(form, step);
    QCOMPARE(TEventLog::ChangedCells(form), QStringList());
    QCOMPARE(told(), QStringList({"A8", "B8"}));
    // The second ship repaints the grid and both ships; only its own cells changed, text and all.
    Step(form, "E8");
    QCoreApplication::processEvents();
    QCOMPARE(TEventLog::TextUpdates(),
             QStringList({"D8 empty -> D8 part of a ship of two", "E8 empty -> E8 part of a ship of two"}));
    QCOMPARE(told(), QStringList({"D8", "E8"}));
    for (const QString& step : QStringList{"A6", "A5", "A4", "F1", "G1", "H1", "FIGHT"})
        Step(form, step);
    QCOMPARE(told(), QStringList({"A6", "A5", "A4", "F1", "G1", "H1"}));
    Step(form, ">A8");
    QCOMPARE(told(), QStringList({">A8"}));
    Step(form, "=A6");
    QCOMPARE(told(), QStringList({"A6"}));
    // A new game covers the ships and marks of both grids.
    Step(form, "RESTART");
    QCOMPARE(told(), QStringList({"A8", "B8", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1", ">A8"}));
}

// The winning shot shows the result window and then writes its text: a screen reader hears the
// alert with the text.
void TAccessibilityTest::ResultAnnounced() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    ConnectAssistiveTechnology();
    QAccessibleInterface* resultWindow = QAccessible::queryAccessibleInterface(&windows.Form2);
    for (const QString& step : GameSteps(TestFleetCells.mid(0, 9), ComputerMisses))
        Step(form, step);
    QCOMPARE(TEventLog::Count(QAccessible::Alert, &windows.Form2), 0);
    Step(form, ">H1");
    QCOMPARE(TEventLog::Count(QAccessible::ObjectShow, &windows.Form2), 1);
    QCOMPARE(TEventLog::Count(QAccessible::Alert, &windows.Form2), 1);
    QCOMPARE(TEventLog::Count(QAccessible::NameChanged, &windows.Form2), 1);
    QCOMPARE(resultWindow->text(QAccessible::Name), "YOU WIN !!");
}

namespace {

// A step of Step, but "=A8" lets the countdown's timer run to the computer's shot, and "Space",
// "Right", "Down" or "End" is a key on the board.
void StepOrKey(TForm1& form, const QString& step) {
    if (step.startsWith('=')) {
        ScriptDraws(form, TargetDraws(step.mid(1)));
        QTRY_VERIFY(!form.Timer1.Enabled());
    } else if (step.size() < 3 || step.startsWith('>') || step == QLatin1String("FLEET") ||
               step == QLatin1String("FIGHT")) {
        Step(form, step);
    } else {
        form.Image1.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&form.Image1, QKeySequence::fromString(step)[0].key());
    }
}

// Shows the main window to a listening screen reader, which has read the board, and plays `steps`.
bool PlayListening(TForm1& form, const QStringList& steps) {
    if (!ShowActive(form))
        return false;
    ConnectAssistiveTechnology();
    QAccessible::queryAccessibleInterface(&form.Image1)->child(gsPlayer);
    for (const QString& step : steps)
        StepOrKey(form, step);
    return true;
}

// What has been told since the last call, once the handlers' deferred telling is through.
template <typename TRead> QStringList ToldSince(TRead read) {
    QCoreApplication::processEvents();
    const QStringList told = read();
    TEventLog::Entries.clear();
    return told;
}

} // namespace

// The keyboard's cursor is the screen reader's focus while the board has the keyboard focus: each
// cell it reaches is told focused, and reads so.
void TAccessibilityTest::CursorCellIsTheFocus() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    QVERIFY(ShowActive(form));
    ConnectAssistiveTechnology();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&form.Image1);
    Step(form, "FLEET");
    QCOMPARE(board->focusChild(), nullptr);
    form.Image1.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&form.Image1, Qt::Key_Right);
    QTest::keyClick(&form.Image1, Qt::Key_Down);
    QCOMPARE(ToldSince([&form] { return TEventLog::FocusedCells(form); }), QStringList({"A8", "B8", "B7"}));
    QAccessibleInterface* cell = Cell(form, gsPlayer, u"B7");
    QVERIFY(cell->state().focused);
    QVERIFY(!Cell(form, gsPlayer, u"A8")->state().focused);
    QCOMPARE(board->focusChild(), cell);
    Click(form.BitBtn2);
    QCOMPARE(ToldSince([&form] { return TEventLog::FocusedCells(form); }), QStringList());
    QVERIFY(!cell->state().focused);
    QCOMPARE(board->focusChild(), nullptr);
    form.Image1.setFocus(Qt::TabFocusReason);
    QCOMPARE(ToldSince([&form] { return TEventLog::FocusedCells(form); }), QStringList({">A8"}));
}

void TAccessibilityTest::NewsSpoken_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("news");
    QTest::newRow("placing a ship, then the fleet's last cell")
        << QStringList{"FLEET", "Space", "Right", "Space", "Down", "Space", "Down", "Space"}
        << QStringList{"new game: place your fleet on your grid, ship 1 of 2 cells",
                       "A8, ship 1, cell 1 of 2", "B8, ship 1, cell 2 of 2, ship 1 stored",
                       "B7, ship 2, cell 1 of 2", "B6, ship 2, cell 2 of 2, ship 2 stored"};
    QTest::newRow("the fleet complete")
        << QStringList{"FLEET", "A6", "A5", "A4", "B4", "B3", "B2", "C3", "C2", "C1", "Space"}
        << QStringList{"new game: place your fleet on your grid, ship 1 of 2 cells",
                       "A8, ship 4, cell 3 of 3, ship 4 stored, fleet complete, press FIGHT"};
    QTest::newRow("a hit, a shot during the countdown, the computer's hit, a cell fired at, a miss")
        << QStringList{"FLEET", "A6",    "A5",    "A4",    "B4",  "B3",    "B2",   "C3",    "C2", "C1",
                       "D1",    "FIGHT", "Space", "Space", "=A6", "Space", "Down", "Space", "=H8"}
        << QStringList{"new game: place your fleet on your grid, ship 1 of 2 cells",
                       "battle: fire at the computer's grid",
                       "A8, Hit!!!, your score: 1 of 10",
                       "wait for the computer's shot",
                       "computer fires at A6: hit, computer's score: 1 of 10",
                       "A8, fired at before",
                       "A7, Splash!!!",
                       "computer fires at H8: splash"};
}

// After each press by keyboard, each button that starts a game or the battle, and each of the
// computer's shots, a listening screen reader is given what happened as a notification to speak.
void TAccessibilityTest::NewsSpoken() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, news);
    TGameWindows windows;
    QVERIFY(PlayListening(windows.Form1, steps));
    QCOMPARE(ToldSince([] { return TEventLog::News(); }), news);
}

void TAccessibilityTest::ResultToldAfterTheLastShot_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("lastNews");
    QTest::newRow("the player's winning shot, by keyboard")
        << GameSteps(TestFleetCells.mid(0, 9), ComputerMisses.mid(0, 9)) +
               QStringList{"Down", "Down", "Down", "Down", "Down", "Down", "Down", "End", "Space"}
        << QStringList{"H1, Hit!!!, your score: 10 of 10", "YOU WIN !!"};
    QTest::newRow("the player's shot by keyboard, then the computer's winning shot")
        << GameSteps({"C5", "D5", "A8", "E5", "F5", "C4", "D4", "E4", "F4"}, TenInside.mid(0, 9)) +
               QStringList{"Down", "Space", "=H1"}
        << QStringList{"A7, Splash!!!", "computer fires at H1: hit, computer's score: 10 of 10", "GAME OVER"};
}

// The shot that ends the game is told before the result it brings, and each piece of news still
// reads so when a screen reader that lags behind comes to it.
void TAccessibilityTest::ResultToldAfterTheLastShot() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lastNews);
    TGameWindows windows;
    QVERIFY(PlayListening(windows.Form1, steps));
    // The handlers' deferred telling, and what it defers in turn; no timer runs, so the board stays
    // as the last step left it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    const QStringList news = TEventLog::News();
    QCOMPARE(news.mid(news.size() - lastNews.size()), lastNews);
    QCOMPARE(TEventLog::News(true).mid(news.size() - lastNews.size()), lastNews);
}

void TAccessibilityTest::ScoreboardSaysWhoseAndWhat_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("at start") << QStringList{}
                              << QStringList{"countdown to the computer's shot: not started",
                                             "your last shot: none yet",
                                             "your last shot: none yet",
                                             "your shots fired: none yet",
                                             "your score: none yet",
                                             "computer's last shot: none yet",
                                             "computer's last shot: none yet",
                                             "computer's shots fired: none yet",
                                             "computer's score: none yet"};
    QTest::newRow("a hit and the computer's miss")
        << GameSteps({"A8"}, {"C1"})
        << QStringList{"countdown to the computer's shot: 15 of 15",
                       "your last shot: A8, hit",
                       "your last shot: A8, hit",
                       "your shots fired: 1",
                       "your score: 1 of 10",
                       "computer's last shot: C1, splash",
                       "computer's last shot: C1, splash",
                       "computer's shots fired: 1",
                       "computer's score: 0 of 10"};
}

// Each label's name says whose value it shows and what it means, while the label shows the design's
// text.
void TAccessibilityTest::ScoreboardSaysWhoseAndWhat() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, names);
    TGameWindows windows;
    TForm1& form = windows.Form1;
    for (const QString& step : steps)
        Step(form, step);
    // A screen reader comes to the labels through the window.
    QAccessible::queryAccessibleInterface(&form);
    QStringList read;
    for (const char* label :
         {"Label1", "Label7", "Label8", "Label6", "Label2", "Label4", "Label5", "Label10", "Label9"})
        read << QAccessible::queryAccessibleInterface(Control(form, label))->text(QAccessible::Name);
    QCOMPARE(read, names);
    QCOMPARE(form.Label2.Caption(), steps.isEmpty() ? "================" : "Score:1/10");
}

// A shot's cell and result labels share one name. Whichever of the two changes, a screen reader,
// which keeps a name until told it changed, holds both names as they read now.
void TAccessibilityTest::ShotNamesToldAsTheyRead() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    ConnectAssistiveTechnology();
    QAccessible::queryAccessibleInterface(&form);
    const auto name = [](TLabel* label) {
        return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    };
    const std::array<TLabel*, 4> shotLabels{&form.Label7, &form.Label8, &form.Label4, &form.Label5};
    std::map<TLabel*, QString> firstRead;
    for (TLabel* label : shotLabels)
        firstRead[label] = name(label);
    // Each side hits, then misses twice: the result changes with the cell, then the cell alone.
    for (const QString& step : GameSteps({"A8", "C5", "D5"}, {"A8", "C1", "D1"})) {
        Step(form, step);
        for (TLabel* label : shotLabels)
            QVERIFY2(TEventLog::LastName(label, firstRead[label]) == name(label),
                     qPrintable(step + ": " + label->accessibleDescription() + " reads " + name(label)));
    }
    QCOMPARE(name(&form.Label4), "computer's last shot: D1, splash");
}

TIDEWAR_TEST_MAIN(TAccessibilityTest)
#include "tst_accessibility.moc"
