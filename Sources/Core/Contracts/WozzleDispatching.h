#pragma once

#include "Core/Attachments/ImageAttachment.h"
#include "Core/Contracts/WozzleHandoffRequest.h"
#include "Core/Wozzles/WozzleEvent.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace velkin {

// Hands work to the agents. Called on the main thread. Nothing here returns
// a value or fails: the work runs in the background and reports through the
// chats.
class WozzleDispatching {
public:
    virtual ~WozzleDispatching() = default;

    // To the agent the request's target names, or to a new agent made for
    // the question.
    virtual void handOff(const WozzleHandoffRequest& request) = 0;

    // Makes one new agent per request (its job in the user's words) and
    // writes into the asking chat which were made and how many failed.
    virtual void createWozzles(const QStringList& requests, std::optional<QUuid> fromChatID) = 0;

    // Queues the message as a new task of the agent of that chat.
    virtual void send(const QString& message, const QList<QByteArray>& screenshots,
        const QList<ImageAttachment>& attachments, const QUuid& chatID, WozzleRunOrigin origin) = 0;

    // Stops the agent's waiting tasks and the one in progress.
    virtual void stop(const QUuid& chatID) = 0;

    // Sends the agent's last question again, with its attachments that still
    // exist.
    virtual void retry(const QUuid& chatID) = 0;

    // A message the user typed.
    void send(const QString& message, const QList<QByteArray>& screenshots, const QList<ImageAttachment>& attachments,
        const QUuid& chatID)
    {
        send(message, screenshots, attachments, chatID, WozzleRunOrigin::Typed);
    }
};

} // namespace velkin
