/*
 * Names the basic colours as compile-time constants; qRgb makes each of them fully opaque.
 */
#pragma once

#include <QRgb>

using TColor = QRgb;

constexpr TColor clBlack = qRgb(0, 0, 0);
constexpr TColor clGray = qRgb(128, 128, 128);
constexpr TColor clRed = qRgb(255, 0, 0);
constexpr TColor clWhite = qRgb(255, 255, 255);
constexpr TColor clYellow = qRgb(255, 255, 0);
constexpr TColor clLime = qRgb(0, 255, 0);
