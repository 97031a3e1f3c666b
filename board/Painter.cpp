// The canvas keeps its pen and brush from one call to the next and across events, and the colours
// on screen depend on it: each routine here sets only what it must and leaves the rest to whatever
// drew before. A ship's border takes the pen the last drawing left, so the revealed fleet's borders
// are gray, white or red depending on the event before. The game hands the pen and brush over at
// fixed points through the named operations at the end.

#include "board/Painter.h"

#include "board/PicturePoint.h"

namespace {

constexpr TColor GridFillColour = qRgb(5, 29, 57);
constexpr int MarkRadius = 15;

TColor ShipColour(std::int32_t length) {
    return length == 2 ? clYellow : clLime;
}

// The pen, and the brush's style; the brush keeps its colour.
void SetTools(TCanvas& canvas, TColor penColour, int penWidth, TBrushStyle brushStyle) {
    canvas.Pen = {penColour, penWidth};
    canvas.Brush.Style = brushStyle;
}

} // namespace

TCanvasBoardPainter::TCanvasBoardPainter(TCanvas& canvas, TPaintedBoard& painted)
    : canvas(canvas)
    , painted(painted) {}

// The pen width is the caller's; the pen colour and brush are left as set here.
void TCanvasBoardPainter::DrawGrid(TGridSide side) {
    painted.ClearGrid(side);
    const auto [left, top] = GridOrigin(side);
    canvas.Pen.Color = clGray;
    canvas.Brush.SetColor(GridFillColour);
    canvas.Rectangle(left, top, left + GridExtent, top + GridExtent);
    for (int i = 0; i <= GridCells; ++i) {
        canvas.MoveTo(left + i * CellSize, top);
        canvas.LineTo(left + i * CellSize, top + GridExtent);
    }
    for (int i = 0; i <= GridCells; ++i) {
        canvas.MoveTo(left, top + i * CellSize);
        canvas.LineTo(left + GridExtent, top + i * CellSize);
    }
}

// Borders take the pen in force; the brush is left in the last ship's colour.
void TCanvasBoardPainter::DrawShips(TGridSide side, const TShips& ships) {
    const auto [left, top] = GridOrigin(side);
    for (const TShip& ship : ships) {
        if (ship.Length == 0)
            continue;
        canvas.Brush.SetColor(ShipColour(ship.Length));
        for (std::int32_t k = 0; k < ship.Length; ++k) {
            const TCellRect cell = CellRect(left, top, ship.CellX[k], ship.CellY[k]);
            canvas.Rectangle(cell.X1, cell.Y1, cell.X2, cell.Y2);
            painted.FillShipCell(side, ship.CellX[k], ship.CellY[k], ship.Length);
        }
    }
}

// A miss is a white ring, a hit a red cross; the pen is left as the last mark set it.
void TCanvasBoardPainter::DrawShots(TGridSide side, const TCellMap& shots) {
    const auto [left, top] = GridOrigin(side);
    canvas.Brush.Style = bsClear;
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row) {
            const QPoint centre = PicturePoint(CellCentre(left, top, column, row));
            const int cx = centre.x();
            const int cy = centre.y();
            if (shots[column][row] == ShotFired) {
                canvas.Pen.Color = clWhite;
                canvas.Pen.Width = 5;
                canvas.Ellipse(cx - MarkRadius, cy - MarkRadius, cx + MarkRadius, cy + MarkRadius);
                painted.AddMark(side, column, row, dmRing);
            } else if (shots[column][row] == ShotHit) {
                canvas.Pen.Color = clRed;
                canvas.Pen.Width = 10;
                canvas.MoveTo(cx + MarkRadius, cy + MarkRadius);
                canvas.LineTo(cx - MarkRadius, cy - MarkRadius);
                canvas.MoveTo(cx + MarkRadius, cy - MarkRadius);
                canvas.LineTo(cx - MarkRadius, cy + MarkRadius);
                painted.AddMark(side, column, row, dmCross);
            }
        }
    canvas.Brush.Style = bsSolid;
}

void TCanvasBoardPainter::UseThinPen() {
    canvas.Pen.Width = 1;
}

void TCanvasBoardPainter::AimPlayerShot() {
    SetTools(canvas, canvas.Pen.Color, 2, bsClear);
}

void TCanvasBoardPainter::EndPress() {
    SetTools(canvas, clGray, 1, bsSolid);
}

void TCanvasBoardPainter::AimOpponentShot() {
    SetTools(canvas, clRed, 2, bsClear);
}

void TCanvasBoardPainter::EndOpponentAim() {
    SetTools(canvas, canvas.Pen.Color, 1, bsSolid);
}
