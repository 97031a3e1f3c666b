#pragma once

#include <QMouseEvent>
#include <QWidget>

// A release of the left button still over the control that took the press.
inline bool IsClick(const QMouseEvent& release, const QWidget& control) {
    return release.button() == Qt::LeftButton && control.rect().contains(release.position().toPoint());
}
