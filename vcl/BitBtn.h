#pragma once

#include <QImage>
#include <QPushButton>

// A push button that shows a picture and no text. The colour of the picture's bottom-left pixel
// is transparent; while held, the picture lies one pixel further right and down.
class TBitBtn : public QPushButton {
public:
    TBitBtn(QWidget* parent, const QRect& geometry, const QImage& glyph, QPoint glyphOffset,
            const QString& word);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage glyph;
    QPoint glyphOffset;
};
