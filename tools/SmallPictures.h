#pragma once

#include <QImage>

// The result window's picture, 274 x 138, one panel in the style of the main window's lower panels.
QImage DrawResultBackground();
