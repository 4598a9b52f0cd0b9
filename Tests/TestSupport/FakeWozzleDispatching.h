/*
 * Stands in for the dispatcher of wozzle work in tests: nothing is started or sent, and each call
 * is kept with its arguments in the list for its kind.
 */
#pragma once

#include "Core/Contracts/WozzleDispatching.h"

#include <QList>

namespace velkin {

class FakeWozzleDispatching final : public WozzleDispatching {
public:
    struct Creation {
        QStringList requests;
        std::optional<QUuid> fromChatID;
        bool operator==(const Creation&) const = default;
    };
    struct Message {
        QString text;
        QList<QByteArray> screenshots;
        QList<ImageAttachment> attachments;
        QUuid chatID;
        WozzleRunOrigin origin = WozzleRunOrigin::Typed;
        // Equality covers the origin and both kinds of picture too, so a test can match a whole
        // message in one expectation.
        bool operator==(const Message&) const = default;
    };

    QList<WozzleHandoffRequest> handOffs;
    QList<Creation> creations;
    QList<Message> messages;
    // Order is kept within a list but not between lists: a stop and a retry leave one entry each,
    // with nothing to tell which came first.
    QList<QUuid> stops;
    QList<QUuid> retries;

    using WozzleDispatching::send;

    void handOff(const WozzleHandoffRequest& request) override { handOffs.append(request); }

    void createWozzles(const QStringList& requests, std::optional<QUuid> fromChatID) override
    {
        creations.append({ requests, fromChatID });
    }

    void send(const QString& message, const QList<QByteArray>& screenshots, const QList<ImageAttachment>& attachments,
        const QUuid& chatID, WozzleRunOrigin origin) override
    {
        messages.append({ message, screenshots, attachments, chatID, origin });
    }

    void stop(const QUuid& chatID) override { stops.append(chatID); }
    void retry(const QUuid& chatID) override { retries.append(chatID); }
};

} // namespace velkin
