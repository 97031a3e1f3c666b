#include "vcl/BitBtn.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

// Premultiplied is the form the painter blends from, so no paint has to convert it again. The
// picture is opaque, so its pixels read the same premultiplied, and transparent is all zero.
QImage WithTransparentColour(const QImage& picture) {
    QImage glyph = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        std::replace(line, line + glyph.width(), transparent, QRgb(0));
    }
    return glyph;
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent, const QRect& geometry, const TPictureSource& glyph, QPoint glyphOffset,
                 const QString& word)
    : QPushButton(parent)
    , TScaledControl(*this, geometry)
    , source(glyph)
    , glyph(WithTransparentColour(glyph.Designed()))
    , glyphOffset(glyphOffset) {
    setAccessibleName(word);
    setFocusPolicy(Qt::StrongFocus);
    // Enter presses the focused button too, as it does in a dialog.
    setAutoDefault(true);
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (Scale() != 1) {
        painter.scale(Scale(), Scale());
        option.rect = QRect(QPoint(0, 0), Design().size());
    }
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    DrawGlyph(painter, glyphOffset + (isDown() ? QPoint(1, 1) : QPoint(0, 0)));
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(option.rect.adjusted(5, 5, -6, -6));
    }
}

// Device pixel for device pixel from the finer picture, its corner on a device pixel; the painter
// counts in design pixels.
void TBitBtn::DrawGlyph(QPainter& painter, QPoint at) {
    const qreal deviceScale = DeviceScale();
    if (deviceScale == 1) {
        painter.drawImage(at, glyph);
        return;
    }
    const QImage& fine = GlyphAt(deviceScale);
    const QPointF corner(ScaledEdge(at.x(), deviceScale), ScaledEdge(at.y(), deviceScale));
    painter.drawImage(QRectF(corner / deviceScale, QSizeF(fine.size()) / deviceScale), fine);
}

// The transparent colour is taken out of the drawing before it is scaled, so that the smoothing
// blends the picture's edge with what lies beneath.
const QImage& TBitBtn::GlyphAt(qreal deviceScale) {
    if (fineScale != deviceScale) {
        fineGlyph = Resized(WithTransparentColour(source.FinestFor(deviceScale)), source.SizeAt(deviceScale));
        fineScale = deviceScale;
    }
    return fineGlyph;
}
