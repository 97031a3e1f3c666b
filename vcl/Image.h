#pragma once

#include "vcl/BufferPages.h"
#include "vcl/Canvas.h"
#include "vcl/FinePicture.h"
#include "vcl/PictureSource.h"
#include "vcl/Scale.h"

#include <QImage>
#include <QWidget>

#include <functional>

// Shows a picture unscaled at its top-left corner and lets the program draw into the picture itself.
// Where a picture pixel is not one device pixel (a window shown scaled, a screen of more pixels per
// point), it shows the picture drawn again at the device's resolution from the same drawings.
class TImage : public QWidget, public TScaledControl {
    // Before the canvas, which keeps a painter open on it until its own end.
    QImage picture;

public:
    TImage(QWidget* parent, QPoint topLeft, const TPictureSource& source);
    // A picture control whose picture comes later, by SetPicture.
    TImage(QWidget* parent, const QRect& geometry);

    // The one way to replace the picture: the canvas lets go of the old one first.
    void SetPicture(const TPictureSource& source);
    // Drawn into through Canvas only: the canvas keeps its painter open on these pixels.
    const QImage& Picture() const { return picture; }

    TCanvas Canvas;
    // Every press of any button, the second press of a double-click included, in picture pixels.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;
    // A press and release of the left button over the picture.
    std::function<void()> OnClick;
    // A key pressed while the picture has the keyboard focus; true where the key was taken.
    std::function<bool(int key, Qt::KeyboardModifiers shift)> OnKeyDown;
    // The keyboard focus taken and lost.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

    // Where the keyboard acts, in picture pixels: marked over the picture, never into it, while the
    // picture has the keyboard focus.
    void SetFocusMark(const QRect& design);

    // What the screen shows, in device pixels: the picture itself where a picture pixel is a device
    // pixel, otherwise the picture drawn at the device's resolution.
    QImage ScreenPixels();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void TakeDrawing(const TDrawing& drawing);
    void BuildFine();
    void UpdateFocusMark();

    TPictureSource source;
    TFinePicture fine;
    QRect focusMark;
    // The picture is most of its window and painted first: the window's buffer is brought into
    // memory while it paints.
    TBufferPages windowPages;
};
