#include "app/CommandLine.h"
#include "ui/Accessibility.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>

#include <cstdio>

namespace {

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, the version and a bad argument are answered on the terminal, before any window or display.
int Answer(const TStart& start) {
    switch (start.Mode) {
    case smHelp:
        std::fputs(UsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case smVersion:
        std::fputs("tidewar " TIDEWAR_VERSION "\n", stdout);
        return 0;
    case smHost:
    case smJoin:
        std::fputs("tidewar: network play is not in this build yet\n", stderr);
        return 1;
    default:
        std::fprintf(stderr, "tidewar: %s (tidewar --help lists the arguments)\n",
                     start.Error.toLocal8Bit().constData());
        return 2;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const TStart start = ParseCommandLine(ProgramArguments(argc, argv));
    if (start.Mode != smPlayAlone)
        return Answer(start);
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
