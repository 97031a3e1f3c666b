#pragma once

#include <QRect>

class QPainter;

// Where the keyboard acts on a picture: a frame of a white band around a black one, inset in a
// rectangle of device pixels. Whatever colour lies beneath, one band stands out from it by at least
// 3:1, the white from dark colours and the black from light ones. Both bands are whole device pixels
// wide, so the frame is as crisp at any scale as at the design's.
void PaintFocusMark(QPainter& painter, const QRect& device, qreal deviceScale);
