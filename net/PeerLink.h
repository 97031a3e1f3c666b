#pragma once

#include "net/Protocol.h"

#include <QString>

// Why a connection to the friend ended, as the player is told.
enum TLinkEnd {
    leFriendLeft,     // the friend sent BYE or closed the window
    leConnectionLost, // the socket failed or the friend fell silent
    leProtocolError,  // the friend sent something malformed, out of order or over a limit
    leVersionsDiffer, // the friend's hello named another protocol version
    leCheated,        // the friend's reveal did not match their commitment or their answers
    leClosedByUs,     // this side left or cancelled
};

// What arrives from the friend, once the connection is up and both hellos are exchanged.
class TLinkListener {
public:
    virtual void Received(const TMessage& message) = 0;
    // The link is closed and sends nothing more; detail is for the player, in plain words.
    virtual void LinkEnded(TLinkEnd why, const QString& detail) = 0;

protected:
    ~TLinkListener() = default;
};

// An open connection to the friend, after the handshake.
class TPeerLink {
public:
    virtual void Send(const TMessage& message) = 0;
    // Expect an answer to a shot within the answer timeout; the friend's own turn has none.
    virtual void ExpectAnswer() = 0;
    // Closes with a reason shown to the player; the listener hears LinkEnded once.
    virtual void Close(TLinkEnd why, const QString& detail) = 0;
    virtual void SetListener(TLinkListener* listener) = 0;

protected:
    ~TPeerLink() = default;
};
