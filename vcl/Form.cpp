#include "vcl/Form.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {

Qt::WindowFlags FlagsFor(TFormBorderStyle style) {
    if (style == bsNone)
        return Qt::Window | Qt::FramelessWindowHint;
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

TForm::TForm(const TFormSettings& settings)
    : QWidget(nullptr, FlagsFor(settings.BorderStyle))
    , isMainForm(settings.IsMainForm) {
    setWindowTitle(settings.Caption);
    setFixedSize(settings.ClientSize);
    // Before the first show this places the outer frame's top-left corner.
    move(settings.Position);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (isMainForm)
        QCoreApplication::quit();
}
