#pragma once

#include "vcl/PictureSource.h"

#include <QImage>
#include <QString>

class QWidget;

// Maps the faces the windows are designed in onto the fonts the system has. Call once at start-up.
void SubstituteFonts();

// A built-in picture with 24-bit colours, held in the screen's 32-bit pixel format, so that
// showing it copies its pixels without converting them.
QImage LoadPicture(const QString& name);

// A built-in picture by its name, "FleetButton" for FleetButton.png, with the finer drawings of it
// that screens of more pixels per point show, FleetButton@2x.png; the background at every scale is
// packed in bands, Background@1x.000.rgb32 and on.
TPictureSource BuiltInPicture(const QString& name);

// The application's icon is for the window manager's lists, not for the first frame: it is loaded
// once `window` has painted for the first time.
void SetWindowIconAfterFirstPaint(QWidget& window);
