#pragma once

#include "board/Geometry.h"
#include "game/GameState.h"

// Draws the two grids, the ships and the shot marks into the picture. Its pen and brush persist from
// one call to the next and across events, and the colours on screen depend on them: a ship's border
// takes the pen in force, a mark sets its own. The game hands them over at fixed points, each a
// named operation below, so that every step leaves them as the next one expects.
class TBoardPainter {
public:
    // An empty grid with gray lines; the pen width is the one in force.
    virtual void DrawGrid(TGridSide side) = 0;
    // Each ship's cells filled in its length's colour, bordered with the pen in force.
    virtual void DrawShips(TGridSide side, const TShips& ships) = 0;
    // A white ring on each miss and a red cross on each hit; the pen is left as the last mark set it.
    virtual void DrawShots(TGridSide side, const TCellMap& shots) = 0;

    // A thin pen, before grids and before the revealed fleet.
    virtual void UseThinPen() = 0;
    // The start of a press while the player may fire: a pen of 2 and a clear brush.
    virtual void AimPlayerShot() = 0;
    // The end of every press that placed or fired: a solid brush and a thin gray pen.
    virtual void EndPress() = 0;
    // Before the opponent's shot is taken: a red pen of 2 and a clear brush.
    virtual void AimOpponentShot() = 0;
    // Once the opponent's shot is taken, or it has none: a solid brush and a thin pen.
    virtual void EndOpponentAim() = 0;

protected:
    ~TBoardPainter() = default;
};
