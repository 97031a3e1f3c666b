#include "vcl/Label.h"

#include "vcl/Click.h"

#include <QMouseEvent>

TLabel::TLabel(QWidget* parent, QPoint topLeft, const QString& caption, const QFont& font, TColor fontColour,
               TColor background)
    : QLabel(caption, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(background));
    colours.setColor(QPalette::WindowText, QColor(fontColour));
    setPalette(colours);
    setFont(font);
    move(topLeft);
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
    resize(metrics.horizontalAdvance(text().isEmpty() ? QStringLiteral(" ") : text()), metrics.height());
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
