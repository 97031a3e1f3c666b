#pragma once

#include <QImage>

// The result window's picture, 274 x 138, one panel in the style of the main window's lower panels.
QImage DrawResultBackground();

// A plain 32 x 32 window glyph in 16 colours.
QImage DrawAppIcon();
