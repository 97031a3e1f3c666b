#include "vcl/Label.h"

#include "vcl/Click.h"

#include <QMouseEvent>
#include <QPainter>

TLabel::TLabel(QWidget* parent, QPoint topLeft, const QString& caption, const QFont& font, TColor fontColour,
               TColor background)
    : QLabel(caption, parent)
    , topLeft(topLeft)
    , scale(ScaleOf(*this)) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(background));
    colours.setColor(QPalette::WindowText, QColor(fontColour));
    setPalette(colours);
    setFont(font);
    FitToText();
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    FitToText();
}

TColor TLabel::FontColour() const {
    return palette().color(QPalette::WindowText).rgb();
}

void TLabel::SetFontColour(TColor colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(colour));
    setPalette(colours);
}

void TLabel::FitToText() {
    // An empty label keeps the width of one space, so a strip of its background stays visible.
    const QFontMetrics metrics(font());
    const QSize size(metrics.horizontalAdvance(text().isEmpty() ? QStringLiteral(" ") : text()),
                     metrics.height());
    setGeometry(ScaledRect(QRect(topLeft, size), scale));
}

void TLabel::ApplyScale(qreal newScale) {
    scale = newScale;
    FitToText();
}

// Scaled, the text keeps its designed font and is drawn smaller, so it keeps its shape and its place
// in the box.
void TLabel::paintEvent(QPaintEvent* event) {
    if (scale == 1) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.scale(scale, scale);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(QPointF(0, 0), QSizeF(size()) / scale), Qt::AlignLeft | Qt::AlignTop, text());
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (!OnClick)
        event->ignore();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (OnClick && IsClick(*event, *this))
        OnClick();
}
