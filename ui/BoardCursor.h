#pragma once

#include "board/PaintedBoard.h"

#include <QString>
#include <Qt>

class TForm1;

// Where the keyboard acts on the board: one cell of the grid that presses act on, the player's while
// placing and the computer's once FIGHT starts the battle. A new game and FIGHT put it on that grid's
// top-left cell; otherwise it stays where the player left it. The arrows move it a cell, Home and End
// to the row's first and last cell; Space and Enter press the cell as a left mouse-down at its centre
// does. The board is the focus stop after the four buttons, reached by Tab only, so that a click on
// the board leaves the focus where it was.
class TBoardCursor {
public:
    explicit TBoardCursor(TForm1& form);

    TGridSide Side() const { return side; }
    int Column() const { return column; }
    int Row() const { return row; }

private:
    void Start(TGridSide newSide);
    bool KeyDown(int key, Qt::KeyboardModifiers shift);
    void Press();
    void MoveTo(int newColumn, int newRow);
    void Show();
    void TellScreenReader();
    void Announce(const QString& news);

    TForm1& form;
    TGridSide side = gsPlayer;
    int column = 0;
    int row = 0;
};

// A left mouse-down at the centre of a cell, through the picture's own handler.
void PressCellCentre(TForm1& form, TGridSide side, int column, int row);
