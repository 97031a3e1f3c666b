#pragma once

#include "net/PeerLink.h"

#include <deque>
#include <optional>
#include <utility>

// One end of a connection between two games in one process. What an end sends waits until the test
// delivers it, as bytes on a socket would; an end that closes is heard by the other as the friend
// leaving once everything it sent before has arrived.
class TMemoryLink : public TPeerLink {
public:
    void Send(const TMessage& message) override {
        if (Open)
            Outgoing.push_back(message);
    }
    void ExpectAnswer() override { ++AnswersExpected; }
    void Close(TLinkEnd why, const QString& detail) override {
        if (!Open)
            return;
        Open = false;
        Ended = why;
        Detail = detail;
        if (listener)
            listener->LinkEnded(why, detail);
    }
    void SetListener(TLinkListener* next) override { listener = next; }

    // The other end's message arrives.
    void Receive(const TMessage& message) {
        if (Open && listener)
            listener->Received(message);
    }

    bool Open = true;
    std::optional<TLinkEnd> Ended;
    QString Detail;
    int AnswersExpected = 0;
    std::deque<TMessage> Outgoing;

private:
    TLinkListener* listener = nullptr;
};

// The host's end and the joiner's end of one connection.
struct TMemoryLinkPair {
    TMemoryLink Host;
    TMemoryLink Joiner;

    // Delivers what either end has sent, in order each way, until nothing is left on the way; an end
    // closed meanwhile is then heard by the other.
    void Deliver() {
        while (!Host.Outgoing.empty() || !Joiner.Outgoing.empty()) {
            DeliverOne(Host, Joiner);
            DeliverOne(Joiner, Host);
        }
        for (auto [from, to] : {std::pair{&Host, &Joiner}, std::pair{&Joiner, &Host}})
            if (!from->Open && to->Open)
                to->Close(leFriendLeft, QStringLiteral("Your friend left."));
    }
    // The cable is pulled: neither end hears from the other again.
    void Cut() {
        Host.Close(leConnectionLost, QStringLiteral("Connection lost."));
        Joiner.Close(leConnectionLost, QStringLiteral("Connection lost."));
    }

    // Delivers the next message one end has sent, while the rest stay on their way.
    static void DeliverOne(TMemoryLink& from, TMemoryLink& to) {
        if (from.Outgoing.empty())
            return;
        const TMessage message = from.Outgoing.front();
        from.Outgoing.pop_front();
        to.Receive(message);
    }
};
