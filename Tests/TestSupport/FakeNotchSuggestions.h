/*
 * Keeps a batch of suggestion cards in memory and works out the pending ones on each request from
 * the chats passed in. A test fills it with replaceBatch and settles cards with answer, while the
 * code under test reads the cards, edits drafts and marks them seen. Changes made through these
 * methods reach the single listener through notify; writing a public field directly does not.
 */
#pragma once

#include "Core/Contracts/NotchSuggestions.h"

#include <QList>

#include <algorithm>

namespace velkin {

// One batch of cards, each tied to an agent chat; answered cards and cards
// whose chat is gone or lost its agent are not pending.
class FakeNotchSuggestions final : public NotchSuggestions {
public:
    struct Card {
        // For cards made by replaceBatch this holds just the ID and title; pending() fills in the
        // agent's name and chat.
        PendingSuggestion shown;
        QUuid wozzleChatID;
        bool answered = false;
    };

    std::optional<QUuid> batch;
    bool revealed = true;
    QDateTime checked = QDateTime(QDate(2025, 3, 7), QTime(6, 5), Qt::UTC);
    QList<Card> cards;
    int seen = 0;
    int opened = 0;
    std::function<void()> changed;

    std::optional<QUuid> batchID() const override { return batch; }
    bool isRevealed() const override { return revealed; }
    // Without a batch there is no check time, whatever `checked` holds.
    std::optional<QDateTime> checkedAt() const override { return batch ? std::optional(checked) : std::nullopt; }
    bool isSeen() const override { return batch && seen > 0; }

    QList<PendingSuggestion> pending(const QList<Chat>& chats) const override
    {
        QList<PendingSuggestion> result;
        for (const Card& card : cards) {
            const auto chat = std::find_if(chats.cbegin(), chats.cend(),
                [&](const Chat& candidate) { return candidate.id == card.wozzleChatID; });
            // The end test must come before the agent test, since `chat` can only be dereferenced
            // when a match was found.
            if (card.answered || chat == chats.cend() || !chat->wozzle)
                continue;
            // Filled in on a copy, so the name follows the chat as passed: after a rename, the
            // next call shows the new name.
            PendingSuggestion shown = card.shown;
            shown.wozzleName = chat->wozzle->name;
            shown.wozzleChatID = card.wozzleChatID;
            result.append(shown);
        }
        return result;
    }

    // Only the first look changes what is read, as in the store.
    void markSeen() override
    {
        // The count is already 1 when the listener runs, so isSeen() is true there if a batch is
        // set. Later looks still count but stay silent.
        if (seen++ == 0)
            notify();
    }
    void noteOpened() override { ++opened; }
    void setNoDraft(const QUuid& cardID, const QString& text) override
    {
        edit(cardID, [&](PendingSuggestion& card) { card.noDraft = text; });
    }
    void setAdjustDraft(const QUuid& cardID, const QString& text) override
    {
        edit(cardID, [&](PendingSuggestion& card) { card.adjustDraft = text; });
    }
    void setOnChange(std::function<void()> listener) override { changed = std::move(listener); }

    // A new batch of cards for the agent chat, each titled as given; their ids.
    QList<QUuid> replaceBatch(const QUuid& wozzleChatID, const QStringList& titles)
    {
        batch = QUuid::createUuid();
        cards.clear();
        QList<QUuid> ids;
        for (const QString& title : titles) {
            const QUuid id = QUuid::createUuid();
            cards.append({ { .id = id, .title = title }, wozzleChatID });
            ids.append(id);
        }
        // Told once, after all cards are in place, so the listener never sees a half-filled batch.
        notify();
        return ids;
    }

    void answer(const QUuid& cardID)
    {
        for (Card& card : cards) {
            // The card stays in `cards` and is only left out of pending().
            if (card.shown.id == cardID)
                card.answered = true;
        }
        notify();
    }

    void notify() const
    {
        if (changed)
            changed();
    }

private:
    void edit(const QUuid& cardID, const std::function<void(PendingSuggestion&)>& change)
    {
        for (Card& card : cards) {
            if (card.shown.id == cardID)
                change(card.shown);
        }
        // Runs even when no card has that ID, so a listener may be told though nothing changed.
        notify();
    }
};

} // namespace velkin
