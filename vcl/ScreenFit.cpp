#include "vcl/ScreenFit.h"

#include "vcl/CompositorSizeHints.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

// The offscreen platform draws no frame, so the frame it reports is measured, not missing.
bool FramedByTheDesktop() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

bool MaximisedOrFullScreen(const QWidget& window) {
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

} // namespace

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect WorkAreaAt(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

TScreenFit::TScreenFit(TForm& fitted)
    : form(fitted) {
    const TWindowFit fit = FitWindow(form.Design().Position, form.Design().ClientSize, Desktop());
    SetFittedScale(fit.Scale);
    // Before the first show this places the outer frame's top-left corner.
    form.move(fit.Frame.topLeft());
    form.installEventFilter(this);
}

bool TScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form.windowHandle())
        FitOnceFramed(*event);
    else if (event->type() == QEvent::Show)
        WatchForFrame();
    else if (event->type() == QEvent::WindowStateChange)
        FollowWindowState();
    else if (event->type() == QEvent::Resize)
        ShowDesignInSize();
    return QObject::eventFilter(watched, event);
}

void TScreenFit::WatchForFrame() {
    if (form.windowHandle())
        form.windowHandle()->installEventFilter(this);
}

// Once the window is on screen the fit is made again with what can be learnt of its frame; an X11
// window manager may frame the window only after it is shown, so the fit waits for that frame.
void TScreenFit::FitOnceFramed(const QEvent& event) {
    const bool exposed = event.type() == QEvent::Expose && form.windowHandle()->isExposed();
    const bool framed = event.type() == QEvent::Move && Desktop().Frame;
    if (!exposed && !framed)
        return;
    if (Desktop().Frame || OnWayland())
        form.windowHandle()->removeEventFilter(this);
    FitToScreen();
}

// A fixed size keeps desktops from offering to maximise or resize the window, but a desktop may
// maximise it all the same; so while it is maximised or full screen the window takes any size. On
// Wayland the window's size is held by the compositor alone (HoldFittedSize).
void TScreenFit::FollowWindowState() {
    if (OnWayland())
        return;
    if (MaximisedOrFullScreen(form))
        TakeAnySize();
    else
        form.setFixedSize(FittedSize());
}

void TScreenFit::TakeAnySize() {
    form.setMinimumSize(ScaledSize(form.Design().ClientSize, MinimumScale));
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Given another size than the fitted one, the window shows the design centred, as large as fits.
void TScreenFit::ShowDesignInSize() {
    const TView fitting = ViewIn(form.size(), form.Design().ClientSize, fittedScale);
    if (fitting != form.View())
        form.ShowView(fitting);
}

TDesktop TScreenFit::Desktop() const {
    TDesktop desktop{
        .WorkArea = WorkAreaAt(form.Design().Position), .WorkAreaKnown = !OnWayland(), .Frame = {}};
    const QMargins measured = form.windowHandle() ? form.windowHandle()->frameMargins() : QMargins();
    if (!measured.isNull() || form.Design().BorderStyle == bsNone || !FramedByTheDesktop())
        desktop.Frame = measured;
    return desktop;
}

void TScreenFit::FitToScreen() {
    const TWindowFit fit = FitWindow(form.Design().Position, form.Design().ClientSize, Desktop());
    if (fit.Scale != fittedScale)
        SetFittedScale(fit.Scale);
    else
        HoldFittedSize();
    form.move(fit.Frame.topLeft());
}

void TScreenFit::SetFittedScale(qreal newScale) {
    fittedScale = newScale;
    HoldFittedSize();
    form.ShowView({newScale, {}});
}

// A Wayland compositor that maximises a window tells its size, and ends the client if the next frame
// has another; Qt would hold a window of fixed size to its own size and keep the new one only from
// the compositor's next word, after that frame. So on Wayland only the compositor is told the fixed
// size, and the window takes the size it is given at once.
void TScreenFit::HoldFittedSize() {
    if (!OnWayland()) {
        form.setFixedSize(FittedSize());
        return;
    }
    TakeAnySize();
    if (!MaximisedOrFullScreen(form))
        form.resize(FittedSize());
    if (form.windowHandle())
        AskCompositorForFixedSize(*form.windowHandle(), FittedSize());
}

QSize TScreenFit::FittedSize() const {
    return ScaledSize(form.Design().ClientSize, fittedScale);
}
