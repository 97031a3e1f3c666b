#include "app/CommandLine.h"
#include "app/NetworkStart.h"
#include "app/PlayerName.h"
#include "net/Connection.h"
#include "net/Discovery.h"
#include "ui/Accessibility.h"
#include "ui/ConnectionWindow.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>

#include <cstdio>
#include <optional>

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
    const QString playerName = start.Mode == smPlayAlone ? QString() : LoginPlayerName();
    std::optional<TConnection> connection;
    if (start.Mode != smPlayAlone)
        connection.emplace(playerName);
    TForm1 Form1;
    TForm2 Form2;
    Form1.ConnectResultWindow(Form2);
    SetWindowIconAfterFirstPaint(Form1.Image1);
    Form1.show();
    if (!connection)
        return application.exec();

    TDiscovery discovery(QDBusConnection::systemBus());
    TConnectionWindow connectionWindow(*connection);
    StartWithFriend(start, playerName, *connection, discovery, connectionWindow);
    QObject::connect(&connectionWindow, &TConnectionWindow::ReadyToPlay, &Form1,
                     [&] { Form1.PlayFriend(*connection->Link(), connection->IsHost()); });
    return application.exec();
}
