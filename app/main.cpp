#include "ui/Accessibility.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SubstituteFonts();
    QGuiApplication::setDesktopFileName(QStringLiteral(TIDEWAR_APP_ID));
    // Before the first window, whose controls an assistive technology may ask for as they are made.
    InstallGameAccessibility();
    TForm1 Form1;
    TForm2 Form2;
    Form1.ConnectResultWindow(Form2);
    SetWindowIconAfterFirstPaint(Form1.Image1);
    Form1.show();
    return application.exec();
}
