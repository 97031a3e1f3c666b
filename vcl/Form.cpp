#include "vcl/Form.h"

#include "vcl/Scale.h"
#include "vcl/WindowFit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

Qt::WindowFlags FlagsFor(TFormBorderStyle style) {
    if (style == bsNone)
        return Qt::Window | Qt::FramelessWindowHint;
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// The frame is known only once the window is shown; until then, a title bar and thin borders.
QMargins EstimatedFrame(TFormBorderStyle style) {
    return style == bsNone ? QMargins() : QMargins(3, 30, 3, 3);
}

// A Wayland client can neither place its windows nor keep the compositor from resizing them.
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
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
    const TWindowFit fit = Fit(EstimatedFrame(design.BorderStyle));
    SetScale(fit.Scale);
    // Before the first show this places the outer frame's top-left corner.
    move(fit.Frame.topLeft());
}

void TForm::Follow(TForm& newOwner) {
    owner = &newOwner;
    newOwner.follower = this;
    SetScale(newOwner.Scale());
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

// A popup of the owner is the one window a Wayland client may place, relative to its parent, and
// it shows in front of it.
void TForm::PlaceOverOwner() {
    if (windowType() != Qt::ToolTip) {
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        create();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    const QPointF offset = QPointF(design.Position - owner->design.Position) * scale;
    // Qt places the popup by the owner's native window, which stays at the origin on Wayland
    // whatever position the widget was given.
    move(owner->windowHandle()->frameGeometry().topLeft() + offset.toPoint());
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

// Once the window is on screen its real frame is known, and the fit is made again with it.
bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        FitToScreen(windowHandle()->frameMargins());
    }
    return QWidget::eventFilter(watched, event);
}

// Only the main form fits itself to the screen; the others follow it.
TWindowFit TForm::Fit(const QMargins& frame) const {
    if (!design.IsMainForm)
        return {QRect(design.Position, design.ClientSize), 1};
    return FitWindow(design.Position, design.ClientSize, frame, WorkArea());
}

void TForm::FitToScreen(const QMargins& frame) {
    const TWindowFit fit = Fit(frame);
    if (fit.Scale != fitScale)
        SetScale(fit.Scale);
    move(fit.Frame.topLeft());
}

void TForm::SetScale(qreal newScale) {
    fitScale = newScale;
    const QSize client = ScaledSize(design.ClientSize, newScale);
    if (Resizable()) {
        setMinimumSize(ScaledSize(design.ClientSize, MinimumScale));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(client);
    } else
        setFixedSize(client);
    ScaleControls(newScale);
}

void TForm::ScaleControls(qreal newScale) {
    scale = newScale;
    for (QObject* child : children())
        if (auto* control = dynamic_cast<TScaledControl*>(child))
            control->ApplyScale(scale);
    if (follower)
        follower->SetScale(scale);
}

// A Wayland compositor may maximise or resize any window, and ends a client whose window then
// keeps another size; so there the main window takes any size it is given, and the game fills as
// much of it as fits, from its top-left corner, never larger than on the screen at first.
bool TForm::Resizable() const {
    return OnWayland() && design.IsMainForm;
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!Resizable())
        return;
    const QSize fitted = ScaledSize(design.ClientSize, fitScale);
    const qreal fitting =
        width() >= fitted.width() && height() >= fitted.height()
            ? fitScale
            : std::max(MinimumScale, std::min(qreal(width()) / design.ClientSize.width(),
                                              qreal(height()) / design.ClientSize.height()));
    if (fitting != scale)
        ScaleControls(fitting);
}

QRect TForm::WorkArea() const {
    const QScreen* screen = QGuiApplication::screenAt(design.Position + QPoint(1, 1));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
