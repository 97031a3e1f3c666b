#pragma once

#include "vcl/Form.h"
#include "vcl/WindowFit.h"

#include <QObject>

// A Wayland client can neither place its windows nor learn the work area.
bool OnWayland();

// The free area of the screen that holds `point`, else of the primary screen.
QRect WorkAreaAt(QPoint point);

// Keeps a main form on its screen. A form that does not fit the work area moves into it and, where
// it must, is shown with its controls scaled down by one factor; once the window is on screen, the
// fit is made again with what can be learnt of its frame. A form that a desktop maximises or
// resizes all the same shows the design centred in it, as large as fits.
class TScreenFit : public QObject {
public:
    explicit TScreenFit(TForm& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchForFrame();
    void FitOnceFramed(const QEvent& event);
    void FollowWindowState();
    void ShowDesignInSize();
    TDesktop Desktop() const;
    void FitToScreen();
    void SetFittedScale(qreal newScale);
    void HoldFittedSize();
    void TakeAnySize();
    QSize FittedSize() const;

    TForm& form;
    // The factor that fits the screen; a desktop that gives the window another size changes the
    // form's view, not this.
    qreal fittedScale = 1;
};
