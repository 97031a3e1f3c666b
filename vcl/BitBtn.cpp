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

TBitBtn::TBitBtn(QWidget* parent, const QRect& geometry, const QImage& glyph, QPoint glyphOffset,
                 const QString& word)
    : QPushButton(parent)
    , glyph(WithTransparentColour(glyph))
    , glyphOffset(glyphOffset)
    , designGeometry(geometry) {
    ApplyScale(ViewOf(*this));
    setAccessibleName(word);
    setFocusPolicy(Qt::StrongFocus);
    // Enter presses the focused button too, as it does in a dialog.
    setAutoDefault(true);
}

void TBitBtn::ApplyScale(const TView& view) {
    scale = view.Scale;
    setGeometry(ScaledRect(designGeometry, view));
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (scale != 1) {
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        option.rect = QRect(QPoint(0, 0), designGeometry.size());
    }
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QPoint pressed = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    painter.drawImage(glyphOffset + pressed, glyph);
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(option.rect.adjusted(5, 5, -6, -6));
    }
}
