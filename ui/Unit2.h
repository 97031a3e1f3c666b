#pragma once

#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Label.h"

// The borderless window that announces the end of a game; a click on it hides it again.
class TForm2 : public TForm {
public:
    TForm2();

    // In front and active, but not modal: the main window stays usable.
    void Show();

    TImage Image1;
    TLabel Label1;

    void Image1Click();
    void Label1Click();

private:
    void PrepareFirstShowing();
};
