#pragma once

#include "vcl/PictureSource.h"
#include "vcl/Scale.h"

#include <QImage>
#include <QPushButton>

// A push button that shows a picture and no text. The colour of the picture's bottom-left pixel
// is transparent; while held, the picture lies one pixel further right and down. In a window shown
// at another size than designed, or on a screen of more pixels per point, the button is drawn at the
// device's resolution, its picture from the finest drawing there is.
class TBitBtn : public QPushButton, public TScaledControl {
public:
    TBitBtn(QWidget* parent, const QRect& geometry, const TPictureSource& glyph, QPoint glyphOffset,
            const QString& word);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawGlyph(QPainter& painter, QPoint at);
    const QImage& GlyphAt(qreal deviceScale);

    TPictureSource source;
    QImage glyph;
    // The picture at the device's resolution, made when first painted at a new scale.
    QImage fineGlyph;
    qreal fineScale = 0;
    QPoint glyphOffset;
};
