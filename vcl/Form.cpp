#include "vcl/Form.h"

#include "vcl/CompositorSizeHints.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

Qt::WindowFlags FlagsFor(TFormBorderStyle style) {
    if (style == bsNone)
        return Qt::Window | Qt::FramelessWindowHint;
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// The frame of the designed dialog window: a 30-pixel title bar and 3-pixel borders. Windows that
// follow the main one are placed over its picture as they would be with this frame.
constexpr QMargins DesignedFrame(3, 30, 3, 3);

// A Wayland client can neither place its windows nor learn the work area.
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The offscreen platform draws no frame, so the frame it reports is measured, not missing.
bool FramedByTheDesktop() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

} // namespace

TForm::TForm(const TFormSettings& settings)
    : QWidget(nullptr, FlagsFor(settings.BorderStyle))
    , design(settings) {
    setWindowTitle(settings.Caption);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    const TWindowFit fit = Fit(Desktop());
    SetFittedScale(fit.Scale);
    // Before the first show this places the outer frame's top-left corner.
    move(fit.Frame.topLeft());
}

void TForm::Follow(TForm& newOwner) {
    owner = &newOwner;
    newOwner.follower = this;
    SetFittedScale(newOwner.Scale());
}

void TForm::ShowInFront() {
    if (owner && OnWayland())
        PlaceOverOwner();
    else
        move(MovedInto(QRect(design.Position, size()), WorkArea()).topLeft());
    show();
    raise();
    activateWindow();
}

void TForm::SetMarginColour(TColor colour) {
    marginColour = colour;
    update();
}

// A popup of the owner is the one window a Wayland client may place, relative to its parent, and
// it shows in front of it. It lies over the same point of the owner's picture whoever draws the
// owner's frame.
void TForm::PlaceOverOwner() {
    if (windowType() != Qt::ToolTip) {
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        create();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    const QPoint designedClientOrigin =
        owner->design.Position + QPoint(DesignedFrame.left(), DesignedFrame.top());
    const TView& ownerView = owner->View();
    const QPointF overPicture = QPointF(design.Position - designedClientOrigin) * ownerView.Scale;
    // Qt places the popup relative to the owner's client area, wherever that lies on screen.
    move(owner->windowHandle()->geometry().topLeft() + ownerView.Origin + overPicture.toPoint());
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (design.IsMainForm)
        QCoreApplication::quit();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (design.IsMainForm && windowHandle())
        windowHandle()->installEventFilter(this);
}

// Once the window is on screen the fit is made again with what can be learnt of its frame; an X11
// window manager may frame the window only after it is shown, so the fit waits for that frame.
bool TForm::eventFilter(QObject* watched, QEvent* event) {
    const bool exposed = event->type() == QEvent::Expose && windowHandle()->isExposed();
    const bool framed = event->type() == QEvent::Move && Desktop().Frame;
    if (exposed || framed) {
        if (Desktop().Frame || OnWayland())
            windowHandle()->removeEventFilter(this);
        FitToScreen();
    }
    return QWidget::eventFilter(watched, event);
}

// A fixed size keeps desktops from offering to maximise or resize the window, but a desktop may
// maximise it all the same; so while it is maximised or full screen the window takes any size. On
// Wayland the window's size is held by the compositor alone (HoldFittedSize).
void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !design.IsMainForm || OnWayland())
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        TakeAnySize();
    else
        setFixedSize(FittedSize());
}

void TForm::TakeAnySize() {
    setMinimumSize(ScaledSize(design.ClientSize, MinimumScale));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Given another size than the fitted one, the window shows the design centred, as large as fits.
void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!design.IsMainForm)
        return;
    const TView fitting = ViewIn(size(), design.ClientSize, fittedScale);
    if (fitting != view)
        ShowView(fitting);
}

void TForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    const QRect shown(view.Origin, ScaledSize(design.ClientSize, view.Scale));
    if (marginColour && !shown.contains(rect())) {
        QPainter painter(this);
        painter.setClipRegion(QRegion(rect()) - shown);
        painter.fillRect(rect(), QColor(*marginColour));
    }
}

// Only the main form fits itself to the screen; the others follow it.
TWindowFit TForm::Fit(const TDesktop& desktop) const {
    if (!design.IsMainForm)
        return {QRect(design.Position, design.ClientSize), 1};
    return FitWindow(design.Position, design.ClientSize, desktop);
}

TDesktop TForm::Desktop() const {
    TDesktop desktop{.WorkArea = WorkArea(), .WorkAreaKnown = !OnWayland(), .Frame = {}};
    const QMargins measured = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (!measured.isNull() || design.BorderStyle == bsNone || !FramedByTheDesktop())
        desktop.Frame = measured;
    return desktop;
}

void TForm::FitToScreen() {
    const TWindowFit fit = Fit(Desktop());
    if (fit.Scale != fittedScale)
        SetFittedScale(fit.Scale);
    else
        HoldFittedSize();
    move(fit.Frame.topLeft());
}

void TForm::SetFittedScale(qreal newScale) {
    fittedScale = newScale;
    HoldFittedSize();
    ShowView({newScale, {}});
}

// A Wayland compositor that maximises a window tells its size, and ends the client if the next frame
// has another; Qt would hold a window of fixed size to its own size and keep the new one only from
// the compositor's next word, after that frame. So on Wayland only the compositor is told the fixed
// size, and the window takes the size it is given at once.
void TForm::HoldFittedSize() {
    if (!design.IsMainForm || !OnWayland()) {
        setFixedSize(FittedSize());
        return;
    }
    TakeAnySize();
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(FittedSize());
    if (windowHandle())
        AskCompositorForFixedSize(*windowHandle(), FittedSize());
}

void TForm::ShowView(const TView& newView) {
    view = newView;
    for (QObject* child : children())
        if (auto* control = dynamic_cast<TScaledControl*>(child))
            control->ApplyView(view);
    update();
    if (!follower)
        return;
    follower->SetFittedScale(view.Scale);
    if (follower->isVisible() && OnWayland()) {
        follower->hide();
        follower->ShowInFront();
    }
}

QSize TForm::FittedSize() const {
    return ScaledSize(design.ClientSize, fittedScale);
}

QRect TForm::WorkArea() const {
    const QScreen* screen = QGuiApplication::screenAt(design.Position + QPoint(1, 1));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
