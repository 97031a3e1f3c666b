#include "app/CommandLine.h"
#include "app/FriendPlayLoader.h"
#include "app/PlayerName.h"
#include "ui/Accessibility.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>

#include <cstdio>
#include <memory>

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
    default:
        std::fprintf(stderr, "tidewar: %s (tidewar --help lists the arguments)\n",
                     start.Error.toLocal8Bit().constData());
        return 2;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const TStart start = ParseCommandLine(ProgramArguments(argc, argv));
    if (start.Mode != smPlayAlone && start.Mode != smHost && start.Mode != smJoin)
        return Answer(start);
    QApplication application(argc, argv);
    SubstituteFonts();
    QGuiApplication::setDesktopFileName(QStringLiteral(TIDEWAR_APP_ID));
    // Before the first window, whose controls an assistive technology may ask for as they are made.
    InstallGameAccessibility();
    // The game's window plays over the connection's link, so the connection is made first and
    // outlives it.
    std::unique_ptr<TFriendPlay> friendPlay;
    if (start.Mode != smPlayAlone) {
        QString error;
        friendPlay = LoadFriendPlay(LoginPlayerName(), error);
        if (!friendPlay) {
            std::fprintf(stderr, "tidewar: network play is not available: %s\n",
                         error.toLocal8Bit().constData());
            return 1;
        }
    }
    TForm1 Form1;
    TForm2 Form2;
    Form1.ConnectResultWindow(Form2);
    SetWindowIconAfterFirstPaint(Form1.Image1);
    Form1.show();
    if (friendPlay)
        friendPlay->Start(start, [&Form1](TPeerLink& link, bool isHost) { Form1.PlayFriend(link, isHost); });
    return application.exec();
}
