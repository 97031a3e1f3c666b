#pragma once

#include <QImage>
#include <QString>

// Maps the faces the windows are designed in onto the fonts the system has. Call once at start-up.
void SubstituteFonts();

// A built-in picture, as a 24-bit image.
QImage LoadPicture(const QString& name);
