#pragma once

#include "ui/Captions.h"
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Label.h"

#include <QPointer>

#include <optional>

// The borderless window that announces the end of a game; a click on it hides it again, and so do
// Enter, Space and Escape. Once hidden, the window that was active before it is active again, with
// its focus where it was.
class TForm2 : public TForm {
public:
    TForm2();

    // Tells `result`, in front and active, but not modal: the main window stays usable.
    void Announce(TResult result);

    TImage Image1;
    TLabel Label1;

    void Image1Click();
    void Label1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void HideAndReturn();

    const TResultCaptions& Captions();

    std::optional<TResultCaptions> captions;
    QPointer<QWidget> returnTo;
};
