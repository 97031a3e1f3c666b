#pragma once

class QPainter;

// Both emblems are drawn centred on the painter's origin.

// The player's: a winged silver badge around a blue globe, about 110 x 90 pixels.
void DrawPlayerEmblem(QPainter& painter);

// The computer's: a skull on a horned steel badge hung with a chain, about 110 x 100 pixels.
void DrawComputerEmblem(QPainter& painter);
