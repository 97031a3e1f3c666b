#pragma once

#include "vcl/Colours.h"
#include "vcl/Scale.h"

#include <QWidget>

#include <memory>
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

class TScreenFit;

// A top-level window of fixed client size, placed at its designed screen position. A main form
// fits itself to the screen (TScreenFit); the forms that follow it take its factor.
class TForm : public QWidget {
public:
    explicit TForm(const TFormSettings& settings);
    ~TForm() override;

    const TFormSettings& Design() const { return design; }
    qreal Scale() const { return view.Scale; }
    const TView& View() const { return view; }
    // Shows the design at `newView`: the controls take it, and a follower takes its factor.
    void ShowView(const TView& newView);
    // From now on shown at the factor of `owner`, and in front of it where windows cannot be placed;
    // until either form goes or this one follows another.
    void Follow(TForm& owner);
    // Visible at its designed place, in front and active; not modal.
    void ShowInFront();
    // The colour around the design where the window is larger than the design shown.
    void SetMarginColour(TColor colour);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAtScale(qreal scale);
    void Unfollow();
    void PlaceOverOwner();

    TFormSettings design;
    TView view;
    std::optional<TColor> marginColour;
    std::unique_ptr<TScreenFit> screenFit;
    TForm* owner = nullptr;
    TForm* follower = nullptr;
};
