#pragma once

#include "net/Connection.h"
#include "net/FoundGame.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The small window in the toolkit's own look that starts a game with a friend: the host waits with
// an invitation link and decides whom to let in; the joiner picks a game found on the local network
// or types an address. It shows every step of the connection, and Cancel ends it.
class TConnectionWindow : public QWidget {
    Q_OBJECT

public:
    explicit TConnectionWindow(TConnection& connection, QWidget* parent = nullptr);

    void StartHosting(quint16 port);
    // Joins at once where an address is given, or waits for the player to pick a game.
    void StartJoining(const QString& host, quint16 port);
    void ChooseGame();

    void ShowGames(const QList<TFoundGame>& games);
    void ShowDiscoveryUnavailable(const QString& why);
    // While the host waits: under which name the game is listed on the local network, or why not.
    void ShowAdvertised(const QString& name);
    void ShowNotAdvertised(const QString& reason);

signals:
    // The friend is in: the main window plays over the connection's link.
    void ReadyToPlay();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* MakeHostPanel();
    QWidget* MakeQuestionPanel();
    QWidget* MakeJoinPanel();
    void ShowState(TConnectionState state, const QString& detail);
    QString StateLineFor(TConnectionState state, const QString& detail) const;
    void SayState();
    void ShowAnnouncement(const QString& text);
    void Say(const QString& text);
    void FitHeight();
    void ShowInvitation();
    void JoinTyped();
    void CopyLink();

    TConnection& Connection;
    bool Active = false;
    TConnectionState Shown = csIdle;
    QString ShownDetail;
    QString Announcement;
    QString StateLine;
    QLabel* State;
    QWidget* HostPanel;
    QLineEdit* Link;
    QLabel* Addresses;
    QWidget* QuestionPanel;
    QLabel* Question;
    QPushButton* AcceptButton;
    QWidget* JoinPanel;
    QListWidget* Games;
    QLabel* DiscoveryNote;
    QLineEdit* Address;
    QPushButton* JoinButton;
    QPushButton* CancelButton;
};
