#pragma once

#include "vcl/Colours.h"
#include "vcl/Scale.h"
#include "vcl/WindowFit.h"

#include <QWidget>

#include <optional>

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
// controls scaled down by one factor; the forms that follow it take the same factor. A main form
// that a desktop maximises or resizes all the same shows the design centred in it, as large as fits.
class TForm : public QWidget {
public:
    explicit TForm(const TFormSettings& settings);

    qreal Scale() const { return view.Scale; }
    const TView& View() const { return view; }
    // From now on shown at the factor of `owner`, and in front of it where windows cannot be placed.
    void Follow(TForm& owner);
    // Visible at its designed place, in front and active; not modal.
    void ShowInFront();
    // The colour around the design where the window is larger than the design shown.
    void SetMarginColour(TColor colour);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TWindowFit Fit(const TDesktop& desktop) const;
    TDesktop Desktop() const;
    void FitToScreen();
    void SetFittedScale(qreal newScale);
    void HoldFittedSize();
    void TakeAnySize();
    void ShowView(const TView& newView);
    QSize FittedSize() const;
    QRect WorkArea() const;
    void PlaceOverOwner();

    TFormSettings design;
    TView view;
    // The factor that fits the screen; a desktop that gives the window another size changes `view`.
    qreal fittedScale = 1;
    std::optional<TColor> marginColour;
    TForm* owner = nullptr;
    TForm* follower = nullptr;
};
