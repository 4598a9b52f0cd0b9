#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Suggestions/SuggestionSource.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

// A suggestion card of the current batch that waits for the user's answer,
// with the unsent texts of its two answer fields.
struct PendingSuggestion {
    QUuid id;
    // The agent's current name.
    QString wozzleName;
    QString title;
    // The reason of a no, as typed so far.
    QString noDraft;
    // The requested change, as typed so far.
    QString adjustDraft;
    // The agent chat it belongs to.
    QUuid wozzleChatID;
    QString body;
    std::optional<SuggestionSource> source;

    bool operator==(const PendingSuggestion&) const = default;
};

// The suggestion store as the notch model sees it: the current batch, its
// waiting cards and their drafts. The suggestion store implements it. Main
// thread only.
class NotchSuggestions {
public:
    virtual ~NotchSuggestions() = default;

    // The current batch's id; nothing while there is no batch.
    virtual std::optional<QUuid> batchID() const = 0;

    // Whether the current batch has been revealed to the user.
    virtual bool isRevealed() const = 0;

    // When the current batch was checked; nothing without a batch.
    virtual std::optional<QDateTime> checkedAt() const = 0;
    // Whether the user has opened the current batch; false without one.
    virtual bool isSeen() const = 0;

    // The current batch's unanswered cards whose agent chat is among `chats`
    // and carries a profile, in the batch's order, each named with its
    // agent's current name; empty without a batch.
    virtual QList<PendingSuggestion> pending(const QList<Chat>& chats) const = 0;

    // Records when the user first saw the current batch; once per batch.
    virtual void markSeen() = 0;

    // The user opened the suggestions: the morning greeting's bookkeeping
    // starts again.
    virtual void noteOpened() = 0;

    // Stores the unsent text of a card's no field or adjust field; nothing
    // for a card that is not in the current batch.
    virtual void setNoDraft(const QUuid& cardID, const QString& text) = 0;
    virtual void setAdjustDraft(const QUuid& cardID, const QString& text) = 0;

    // Told after every change of what the functions above read. One
    // listener; each call replaces it.
    virtual void setOnChange(std::function<void()> changed) = 0;
};

} // namespace velkin
