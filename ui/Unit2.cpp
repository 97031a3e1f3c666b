#include "ui/Unit2.h"

#include "ui/Accessibility.h"
#include "ui/Resources.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

QFont ResultFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(35);
    return font;
}

} // namespace

TForm2::TForm2()
    : TForm({.Caption = QString(),
             .BorderStyle = bsNone,
             .ClientSize = {275, 140},
             .Position = {560, 283},
             .IsMainForm = false})
    , Image1(this, QRect(0, 0, 274, 138))
    , Label1(this, {40, 48}, QStringLiteral("YOU WIN !!"), clYellow, clBlack) {
    Image1.OnClick = [this] {
        Image1Click();
    };
    Label1.OnClick = [this] {
        Label1Click();
    };
}

void TForm2::Announce(TResult result) {
    Label1.SetCaption(Captions().Of(result));
    if (QApplication::activeWindow() != this)
        returnTo = QApplication::activeWindow();
    ShowInFront();
    AnnounceResult(*this);
}

// The picture, the font and the texts measured in it wait for the first announcement: start-up would
// only be slower for them.
const TResultCaptions& TForm2::Captions() {
    if (!captions) {
        Image1.SetPicture(BuiltInPicture(QStringLiteral("ResultBackground")));
        Label1.setFont(ResultFont());
        captions.emplace(Label1.font());
    }
    return *captions;
}

// Hidden, not closed: closing would destroy the native window, and Qt leaves a focus connection
// behind for every native window destroyed while active, so each game's announcement would add one.
void TForm2::Image1Click() {
    HideAndReturn();
}

void TForm2::Label1Click() {
    HideAndReturn();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        HideAndReturn();
        break;
    default:
        TForm::keyPressEvent(event);
    }
}

void TForm2::HideAndReturn() {
    hide();
    if (returnTo)
        returnTo->activateWindow();
}
