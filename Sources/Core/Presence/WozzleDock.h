#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Presence/WozzleDockModel.h"
#include "Core/Presence/WozzleMoodRules.h"
#include "Core/Wozzles/WozzleDockHover.h"
#include "Core/Wozzles/WozzleDockLayout.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

// The agent dock without its windows: which agents are docked, whose card is
// open and why, the typed reply drafts, the card listening for a spoken reply
// and the folded column. The card shown is the listening card first, then the
// card being typed in, then the card the pointer opened. Every write of an
// equal value is silent; `changed` runs after each real change.
class WozzleDock {
public:
    // What the dock asks of the rest of the application; an unset one is skipped.
    struct Callbacks {
        std::function<void(const QUuid&)> showMe;
        std::function<void(const QString&, const QUuid&)> send;
        std::function<void(const QUuid&)> dismiss;
        std::function<void()> layoutChange;
        std::function<void(const QUuid&)> mic;
        std::function<void(const QUuid&)> escape;
        std::function<void(const QUuid&)> listeningCardGone;
        std::function<void()> keyboardDone;
        std::function<void(const QUrl&)> openFile;
    };

    // What the card panel shows; the panel is placed again when it changes.
    struct CardLook {
        std::optional<WozzleDockCard> card;
        QList<WozzleHistoryRow> history;
        bool isHistoryOpen = false;
        bool isListening = false;
        QString draft;

        bool operator==(const CardLook&) const = default;
    };

    Callbacks callbacks;
    std::function<void()> changed;

    const QList<Chat>& faces() const { return m_faces; }
    // Replaces the docked agents, dropping the typing, hover and fold that no
    // longer fit them.
    void update(const QList<Chat>& faces);

    const std::optional<QUuid>& speakingChatID() const { return m_speakingChatID; }
    void setSpeakingChatID(const std::optional<QUuid>& id);
    const std::optional<QUuid>& listeningChatID() const { return m_listeningChatID; }
    void setListeningChatID(const std::optional<QUuid>& id);
    double audioLevel() const { return m_audioLevel; }
    void setAudioLevel(double level);
    const QRectF& visibleFrame() const { return m_visibleFrame; }
    void setVisibleFrame(const QRectF& frame);
    bool isLocked() const { return m_isLocked; }
    // Locking closes the open card (a listening card stays).
    void setLocked(bool locked);

    bool isCollapsed() const { return m_isCollapsed; }
    bool isHistoryOpen() const { return m_isHistoryOpen; }
    const QSet<QUuid>& arriving() const { return m_arriving; }
    const QHash<QUuid, QString>& drafts() const { return m_drafts; }

    WozzleDockLayout layout() const;
    std::optional<QUuid> shownChatID() const;
    std::optional<int> shownIndex() const;
    std::optional<WozzleDockCard> shownCard() const;
    QList<WozzleHistoryRow> shownHistory() const;
    CardLook cardLook() const;
    // The shown card's agent while that card takes a reply.
    std::optional<QUuid> followUpTarget() const;

    // One pointer step; `isOverCard` is true while the pointer is inside the
    // shown card, where no face is hit.
    void pointerMoved(const QPointF& point, bool isOverCard, const QDateTime& now);
    // Opens the card of a docked face as the pointer over it would, for
    // whoever cannot point (a screen reader's press); it stays open until
    // the pointer has been on it and left.
    void openCard(const QUuid& chatID);
    // Closes the agent's card while it shows, for whoever cannot point away
    // from it (Escape on the card); the agent stays docked.
    void closeCard(const QUuid& chatID);
    void togglePill();
    void toggleHistory();
    // The centre of a docked agent's face, also while it arrives or the
    // column is folded.
    std::optional<QPointF> slotCenter(const QUuid& chatID) const;
    void setArriving(const QUuid& chatID, bool arriving);
    // A listening card shows its own wave, so its face keeps its other mood.
    WozzleMood mood(const Chat& chat, const QDateTime& now) const;

    void typing(const QString& text, const QUuid& chatID);
    // Sends the trimmed draft; a blank one is dropped unsent. Either way the
    // typing ends and the keyboard is released.
    bool sendDraft(const QUuid& chatID);
    void micTapped(const QUuid& chatID);
    // Discards the draft.
    void escape(const QUuid& chatID);
    // The draft is kept for the next time the card opens.
    void dismiss(const QUuid& chatID);
    void send(const QString& text, const QUuid& chatID);
    void showMe(const QUuid& chatID);
    // A file of the card's pile, already found inside the agent's folder.
    void openFile(const QUrl& file);

private:
    const Chat* shownChat() const;
    std::optional<int> indexOf(const QUuid& chatID) const;
    void closeCard();
    void endTyping(const QUuid& chatID);
    template <typename T> void write(T& field, const T& value);
    void notify();

    QList<Chat> m_faces;
    std::optional<QUuid> m_speakingChatID;
    bool m_isCollapsed = false;
    bool m_isHistoryOpen = false;
    QSet<QUuid> m_arriving;
    bool m_isLocked = false;
    QRectF m_visibleFrame;
    WozzleDockHover m_hover;
    std::optional<QUuid> m_hoveredID;
    QHash<QUuid, QString> m_drafts;
    std::optional<QUuid> m_listeningChatID;
    double m_audioLevel = 0;
    std::optional<QUuid> m_typingCardID;
};

} // namespace velkin
