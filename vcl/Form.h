#pragma once

#include "vcl/WindowFit.h"

#include <QWidget>

enum TFormBorderStyle { bsDialog, bsNone };

struct TFormSettings {
    QString Caption;
    TFormBorderStyle BorderStyle = bsDialog;
    QSize ClientSize;
    QPoint Position;
    // Closing the main form ends the program; closing any other only hides it.
    bool IsMainForm = false;
};

// A top-level window of fixed client size, placed at its designed screen position. A main form that
// does not fit the screen's work area moves into it and, where it must, shows itself and its
// controls scaled down by one factor; the forms that follow it take the same factor.
class TForm : public QWidget {
public:
    explicit TForm(const TFormSettings& settings);

    qreal Scale() const { return scale; }
    // From now on shown at the factor of `owner`, and in front of it where windows cannot be placed.
    void Follow(TForm& owner);
    // Visible at its designed place, in front and active; not modal.
    void ShowInFront();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TWindowFit Fit(const QMargins& frame) const;
    void FitToScreen(const QMargins& frame);
    void SetScale(qreal newScale);
    void ScaleControls(qreal newScale);
    bool Resizable() const;
    QRect WorkArea() const;
    void PlaceOverOwner();

    TFormSettings design;
    qreal scale = 1;
    // The factor that fits the screen; a compositor that makes the window smaller lowers `scale`.
    qreal fitScale = 1;
    TForm* owner = nullptr;
    TForm* follower = nullptr;
};
