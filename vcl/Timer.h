#pragma once

#include <QTimer>

class TTimer : public QTimer {
public:
    TTimer(QObject* parent, int intervalMs);

    bool Enabled() const { return isActive(); }
    // Switching on a running timer leaves its current period alone.
    void SetEnabled(bool enabled);
};
