#include "vcl/Form.h"

#include "vcl/ScreenFit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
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

} // namespace

TForm::TForm(const TFormSettings& settings)
    : QWidget(nullptr, FlagsFor(settings.BorderStyle))
    , design(settings) {
    setWindowTitle(settings.Caption);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    if (design.IsMainForm) {
        screenFit = std::make_unique<TScreenFit>(*this);
        return;
    }
    ShowAtScale(1);
    move(design.Position);
}

// Neither form of a pair may keep a pointer to one that has gone.
TForm::~TForm() {
    Unfollow();
    if (follower)
        follower->owner = nullptr;
}

void TForm::Follow(TForm& newOwner) {
    Unfollow();
    if (newOwner.follower)
        newOwner.follower->owner = nullptr;
    owner = &newOwner;
    newOwner.follower = this;
    ShowAtScale(newOwner.Scale());
}

void TForm::Unfollow() {
    if (owner)
        owner->follower = nullptr;
    owner = nullptr;
}

void TForm::ShowInFront() {
    if (owner && OnWayland()) {
        PlaceOverOwner();
        QCoreApplication::instance()->installEventFilter(this);
    } else
        move(MovedInto(QRect(design.Position, size()), WorkAreaAt(design.Position)).topLeft());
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

// A popup takes no keyboard focus: while it shows, the keys pressed in its owner are its own, as
// they are where it is a window of its own and active.
bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!owner || !widget || widget->window() != owner)
        return false;
    QCoreApplication::sendEvent(this, event);
    return true;
}

void TForm::hideEvent(QHideEvent* event) {
    QCoreApplication::instance()->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (design.IsMainForm)
        QCoreApplication::quit();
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

// A form that follows another is as large as its design at the owner's factor.
void TForm::ShowAtScale(qreal scale) {
    setFixedSize(ScaledSize(design.ClientSize, scale));
    ShowView({scale, {}});
}

void TForm::ShowView(const TView& newView) {
    view = newView;
    for (QObject* child : children())
        if (auto* control = dynamic_cast<TScaledControl*>(child))
            control->ApplyView(view);
    update();
    if (!follower)
        return;
    follower->ShowAtScale(view.Scale);
    if (follower->isVisible() && OnWayland()) {
        follower->hide();
        follower->ShowInFront();
    }
}
