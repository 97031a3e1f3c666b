#include "vcl/Label.h"

#include "vcl/Click.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

TCaption MeasureCaption(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    return {text,
            QSize(metrics.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text), metrics.height())};
}

TLabel::TLabel(QWidget* parent, QPoint topLeft, const QString& caption, TColor fontColour, TColor background)
    : QLabel(caption, parent)
    , TScaledControl(*this, QRect(topLeft, QLabel::size())) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(background));
    colours.setColor(QPalette::WindowText, QColor(fontColour));
    setPalette(colours);
}

TLabel::TLabel(QWidget* parent, QPoint topLeft, const QString& caption, const QFont& font, TColor fontColour,
               TColor background)
    : TLabel(parent, topLeft, caption, fontColour, background) {
    setFont(font);
    FitToText();
}

void TLabel::SetCaption(const QString& caption) {
    SetText(caption);
    FitToText();
}

void TLabel::SetCaption(const TCaption& caption) {
    SetText(caption.Text);
    Place(caption.Size);
}

void TLabel::ShareNameWith(TLabel& other) {
    nameSharer = &other;
    other.nameSharer = this;
}

// QLabel tells of its own name's change, read as the text is set; the name it shares is told after,
// so that both names are read with both texts current.
void TLabel::SetText(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    if (nameSharer) {
        QAccessibleEvent renamed(nameSharer, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

TColor TLabel::FontColour() const {
    return palette().color(QPalette::WindowText).rgb();
}

void TLabel::SetFontColour(TColor colour) {
    if (colour != FontColour())
        setPalette(PaletteFor(colour));
}

void TLabel::PrepareFontColour(TColor colour) {
    PaletteFor(colour);
}

const QPalette& TLabel::PaletteFor(TColor colour) {
    return palettes.Get(colour, [this, colour] {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, QColor(colour));
        return colours;
    });
}

void TLabel::FitToText() {
    Place(MeasureCaption(text(), font()).Size);
}

// The text's size in design pixels does not change with the scale, so it is not measured again when
// the view changes: a label whose font comes later would be measured in a font it never shows.
void TLabel::Place(QSize size) {
    SetDesign(QRect(Design().topLeft(), size));
}

// The label fills its own background rather than have Qt fill it: Qt would then count it opaque and
// cut it out of the picture beneath, whose repaint would no longer be one plain copy of a rectangle.
// Scaled, the text keeps its designed font and is drawn smaller, so it keeps its shape and its place
// in the box.
void TLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const qreal scale = Scale();
    if (scale == 1) {
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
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
