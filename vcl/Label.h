#pragma once

#include "vcl/Colours.h"
#include "vcl/Scale.h"

#include <QLabel>

#include <functional>

// One opaque line of text that sizes itself to its text, keeping its left and top. In a window shown
// smaller than designed, its box and text are scaled down by that factor.
class TLabel : public QLabel, public TScaledControl {
public:
    TLabel(QWidget* parent, QPoint topLeft, const QString& caption, const QFont& font, TColor fontColour,
           TColor background);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    TColor FontColour() const;
    void SetFontColour(TColor colour);
    // A press and release of the left button over the label; without it, presses pass to the window.
    std::function<void()> OnClick;

    void ApplyScale(qreal newScale) override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitToText();

    QPoint topLeft;
    qreal scale = 1;
};
