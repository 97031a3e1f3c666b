#pragma once

#include <QSize>

class QWindow;

// Tells a Wayland compositor that the top-level `window` keeps its client size `size`: a desktop then offers
// neither to maximise nor to resize it. Qt is not told, so a compositor that maximises the window all the
// same has its size applied at once (Qt holds a window to its own fixed size, and the compositor ends
// a client whose maximised window keeps another). Does nothing where the window is no Wayland
// top-level, or not yet shown.
void AskCompositorForFixedSize(QWindow& window, QSize size);
