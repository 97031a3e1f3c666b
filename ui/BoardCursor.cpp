/*
 * Turns keys on the board picture into cursor moves and cell presses, and keeps the picture's
 * focus mark and a listening screen reader in step. A move runs through MoveTo and Show, which
 * draws the mark and then tells the focus; a press goes to the form's own mouse-down handler, so
 * keyboard and mouse play by the same code. The handlers set in the constructor hold this object's
 * address, so it must stay in place while the form can still call them.
 */
#include "ui/BoardCursor.h"

#include "board/Geometry.h"
#include "board/PicturePoint.h"
#include "ui/BoardAccessible.h"
#include "ui/Spoken.h"
#include "ui/Unit1.h"

#include <algorithm>

TBoardCursor::TBoardCursor(TForm1& form)
    : form(form) {
    form.Image1.setFocusPolicy(Qt::TabFocus);
    form.Image1.OnKeyDown = [this](int key, Qt::KeyboardModifiers shift) {
        return KeyDown(key, shift);
    };
    form.Image1.OnEnter = [this] {
        TellScreenReader();
    };
    QObject::connect(&form.BitBtn1, &QPushButton::clicked, &form, [this] { Start(gsPlayer); });
    QObject::connect(&form.BitBtn3, &QPushButton::clicked, &form, [this] { Start(gsPlayer); });
    QObject::connect(&form.BitBtn2, &QPushButton::clicked, &form, [this] { Start(gsComputer); });
    Show();
}

void TBoardCursor::Start(TGridSide newSide) {
    side = newSide;
    MoveTo(0, 0);
    Announce(StartNews(side, OpponentWords(form.Opponents.AgainstFriend())));
}

// Modifiers other than the keypad's are left to the window, so that no shortcut presses a cell.
bool TBoardCursor::KeyDown(int key, Qt::KeyboardModifiers shift) {
    if ((shift & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Left:
        MoveTo(std::max(column - 1, 0), row);
        return true;
    case Qt::Key_Right:
        // Stops at the edge without wrapping: from column 7 of 8, min(8, 7) stays 7, and the key
        // still counts as handled.
        MoveTo(std::min(column + 1, GridCells - 1), row);
        return true;
    case Qt::Key_Up:
        MoveTo(column, std::max(row - 1, 0));
        return true;
    case Qt::Key_Down:
        MoveTo(column, std::min(row + 1, GridCells - 1));
        return true;
    case Qt::Key_Home:
        MoveTo(0, row);
        return true;
    case Qt::Key_End:
        MoveTo(GridCells - 1, row);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Press();
        return true;
    default:
        return false;
    }
}

// A screen reader then hears what the press did.
void TBoardCursor::Press() {
    if (!QAccessible::isActive()) {
        PressCellCentre(form, side, column, row);
        return;
    }
    // Copied before the press, because the handler can change the state and PressNews compares the
    // two.
    const TGameState before = form.State();
    PressCellCentre(form, side, column, row);
    Announce(
        PressNews(before, form.State(), side, column, row, OpponentWords(form.Opponents.AgainstFriend())));
}

void TBoardCursor::MoveTo(int newColumn, int newRow) {
    column = newColumn;
    row = newRow;
    Show();
}

void TBoardCursor::Show() {
    const TCellPoint origin = GridOrigin(side);
    const TCellRect cell = CellRect(origin.X, origin.Y, column, row);
    // QRect includes both corners, so using X2 and Y2 makes the mark one pixel wider and taller
    // than the cell's accessible rectangle, which ends at X2 - 1 and Y2 - 1.
    form.Image1.SetFocusMark(QRect(QPoint(cell.X1, cell.Y1), QPoint(cell.X2, cell.Y2)));
    TellScreenReader();
}

void TBoardCursor::TellScreenReader() {
    // Checked first because the query below makes the interface if there is none yet.
    // TellCursorCell sends nothing unless the picture has the focus, so a move started by a button
    // click stays silent.
    if (!QAccessible::isActive())
        return;
    if (auto* board = dynamic_cast<TBoardAccessible*>(QAccessible::queryAccessibleInterface(&form.Image1)))
        board->TellCursorCell();
}

void TBoardCursor::Announce(const QString& news) {
    if (QAccessible::isActive())
        AnnounceOnBoard(form.Image1, news);
}

void PressCellCentre(TForm1& form, TGridSide side, int column, int row) {
    const TCellPoint origin = GridOrigin(side);
    const QPoint centre = PicturePoint(CellCentre(origin.X, origin.Y, column, row));
    // Called directly, with no Qt mouse event, so a press leaves the focus alone.
    form.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, centre.x(), centre.y());
}
