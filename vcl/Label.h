#pragma once

#include "vcl/Colours.h"
#include "vcl/Scale.h"
#include "vcl/ToolShelf.h"

#include <QLabel>
#include <QPalette>

#include <functional>

// A label text with the size it takes in one font, measured once beforehand.
struct TCaption {
    QString Text;
    QSize Size;
};

// The size a label takes for `text` in `font`; an empty text keeps the width of one space, so a
// strip of the label's background stays visible.
TCaption MeasureCaption(const QString& text, const QFont& font);

// One opaque line of text that sizes itself to its text, keeping its left and top. In a window shown
// smaller than designed, its box and text are scaled down by that factor.
class TLabel : public QLabel, public TScaledControl {
public:
    TLabel(QWidget* parent, QPoint topLeft, const QString& caption, const QFont& font, TColor fontColour,
           TColor background);
    // A label whose font comes later, by setFont; it is not measured before.
    TLabel(QWidget* parent, QPoint topLeft, const QString& caption, TColor fontColour, TColor background);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    // Takes the size measured beforehand, which must be for this label's font.
    void SetCaption(const TCaption& caption);
    TColor FontColour() const;
    void SetFontColour(TColor colour);
    // Makes the palette for a font colour now, so that switching to it later copies no palette.
    void PrepareFontColour(TColor colour);
    // A press and release of the left button over the label; without it, presses pass to the window.
    std::function<void()> OnClick;
    // Pairs two labels whose accessible names each tell both texts, so that a change of either
    // text tells assistive technology that both names changed.
    void ShareNameWith(TLabel& other);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetText(const QString& caption);
    void FitToText();
    void Place(QSize size);
    const QPalette& PaletteFor(TColor colour);

    TToolShelf<TColor, QPalette, 4> palettes;
    TLabel* nameSharer = nullptr;
};
