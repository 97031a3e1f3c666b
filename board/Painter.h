#pragma once

#include "board/PaintedBoard.h"
#include "game/BoardPainter.h"
#include "vcl/Canvas.h"

// The board painter over the picture's canvas. It sets only what each drawing must and leaves the
// rest of the pen and brush to whatever drew before, and it records in the painted board what each
// cell now shows.
class TCanvasBoardPainter : public TBoardPainter {
public:
    TCanvasBoardPainter(TCanvas& canvas, TPaintedBoard& painted);

    void DrawGrid(TGridSide side) override;
    void DrawShips(TGridSide side, const TShips& ships) override;
    void DrawShots(TGridSide side, const TCellMap& shots) override;

    void UseThinPen() override;
    void AimPlayerShot() override;
    void EndPress() override;
    void AimOpponentShot() override;
    void EndOpponentAim() override;

private:
    TCanvas& canvas;
    TPaintedBoard& painted;
};
