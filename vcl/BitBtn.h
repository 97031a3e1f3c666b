#pragma once

#include "vcl/Scale.h"

#include <QImage>
#include <QPushButton>

// A push button that shows a picture and no text. The colour of the picture's bottom-left pixel
// is transparent; while held, the picture lies one pixel further right and down. In a window shown
// smaller than designed, the whole button is drawn scaled down by that factor.
class TBitBtn : public QPushButton, public TScaledControl {
public:
    TBitBtn(QWidget* parent, const QRect& geometry, const QImage& glyph, QPoint glyphOffset,
            const QString& word);

    void ApplyScale(const TView& view) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage glyph;
    QPoint glyphOffset;
    QRect designGeometry;
    qreal scale = 1;
};
