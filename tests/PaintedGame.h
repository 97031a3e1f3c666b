#pragma once

#include "GameDoubles.h"
#include "GridPictures.h"
#include "board/PaintedBoard.h"
#include "board/Painter.h"
#include "ui/Resources.h"
#include "vcl/Image.h"

#include <QWidget>

// The game against the computer painting the board picture through the board painter, as the main
// window does, with the scoreboard and the clock of GameDoubles.h. No window: the picture, the game's
// background at first, belongs to a widget that is never shown.
struct TBoardPicturePart {
    QWidget Display;
    TImage Image1{&Display, {0, 0}, BuiltInPicture(QStringLiteral("Background"))};
    TPaintedBoard Painted;
    TCanvasBoardPainter Painter{Image1.Canvas, Painted};
};

struct TPaintedGame : TBoardPicturePart, TComputerGame {
    TPaintedGame()
        : TComputerGame(Painter) {}
    const QImage& Picture() const { return Image1.Picture(); }
    TCanvas& Canvas() { return Image1.Canvas; }
};
