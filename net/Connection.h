#pragma once

#include "net/PeerLink.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

enum TConnectionState {
    csIdle,
    csListening,
    csConnecting,
    csAwaitingAcceptance /*joiner waits for host*/,
    csAsking /*host: NAME wants to play*/,
    csPlaying,
    csRefused,
    csBusy,
    csLost,
    csFriendLeft,
    csVersionsDiffer,
    csProtocolError,
    csCancelled
};

class TConnection : public QObject {
    Q_OBJECT
public:
    explicit TConnection(QString playerName, QObject* parent = nullptr);
    bool Host(quint16 port); // false + StateChanged(csIdle, reason) if the port cannot be opened
    void Join(QString host, quint16 port);
    void AcceptFriend();
    void RefuseFriend();
    void Cancel(); // Cancel closes everything, listening port included
    QString FriendName() const;
    quint16 ListeningPort() const;
    QList<QHostAddress> LocalAddresses() const;
    TPeerLink* Link(); // non-null in csPlaying
    bool IsHost() const;
signals:
    void StateChanged(TConnectionState state,
                      QString detail); // detail: plain words for the player (e.g. both version numbers)
};
