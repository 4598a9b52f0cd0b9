#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Chats/ChatTurnTarget.h"
#include "Core/Chats/HomePage.h"
#include "Core/Conversation/ConversationHistory.h"
#include "Core/Stores/ChatArchiving.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/DebouncedSave.h"
#include "Core/Support/Clock.h"
#include "Core/Support/SaveRetry.h"
#include "Core/Support/Sleeper.h"
#include "Core/Wozzles/WozzleRosterEntry.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

struct ChatStoreConfig {
    // How long a save waits after the last change; zero or less still saves
    // on a later turn of the event loop, never inside the change.
    std::chrono::milliseconds saveDebounce { 1000 };
    // Where the ids of new chats and messages come from: fresh random ones,
    // or a fixed sequence where every run must come out the same (snapshots).
    std::function<QUuid()> newID = [] { return QUuid::createUuid(); };
};

// The one owner of every chat, of the page the home window shows and of the
// bookkeeping of the turn in progress. Lives on the main thread; every change
// to a chat goes through its operations, which never fail: an id that names
// nothing makes an operation do nothing (or give its empty result).
//
// Observable: each property has a change signal, emitted only when its value
// really changes (a change inside one chat is a change of `chats`). Saving is
// debounced: one save a moment after the last change, at once on saveNow().
// A save that fails keeps every chat in memory and is made again (`saves()`).
class ChatStore final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // Absent: nothing is ever loaded or saved (previews, snapshots).
        std::shared_ptr<ChatArchiving> archive;
        const Clock& clock;
        Sleeper& sleeper;
    };

    using Config = ChatStoreConfig;

    // The routine lines of an agent's chat, for the roster of agents.
    using RoutineNotes = std::function<QStringList(const QUuid& chatID)>;

    // The most messages a chat keeps; older ones are dropped on loading and
    // on every append.
    static constexpr qsizetype maximumMessagesPerChat = 1000;
    // The most exchanges that history() gives the model.
    static constexpr qsizetype historyLimit = ConversationHistory::maximumTurns;

    explicit ChatStore(Dependencies dependencies, Config config = {}, QObject* parent = nullptr);
    // A save still pending is dropped: quitting calls saveNow() first.
    ~ChatStore() override;

    // How saving goes: failures, and saving again while they last.
    const SaveRetry& saves() const { return m_saves; }

    // ----- State, saving and the shown chat

    // All chats, archived ones included, in list order.
    const QList<Chat>& chats() const { return m_chats; }
    // The first chat with that id.
    std::optional<Chat> chat(const QUuid& id) const;

    const HomePage& page() const { return m_page; }
    // Entering Settings remembers the page it covers; a new page marks the
    // chat it shows read (also when re-set to the same page, nothing else).
    void setPage(const HomePage& page);
    // The page to return to when Settings closes.
    const HomePage& pageBeforeSettings() const { return m_pageBeforeSettings; }

    bool isHomeOpen() const { return m_isHomeOpen; }
    // Every assignment marks the shown chat read.
    void setHomeOpen(bool open);

    // The chat of the turn in progress; may name a chat that is gone.
    const std::optional<QUuid>& turnChatID() const { return m_turnChatID; }

    const RoutineNotes& routineNotes() const { return m_routineNotes; }
    // Notifies on every assignment.
    void setRoutineNotes(RoutineNotes notes);

    // The agent chat the next turn joins, used once.
    const std::optional<QUuid>& followUpChatID() const { return m_followUpChatID; }
    void setFollowUpChatID(const std::optional<QUuid>& id);

    // The character given to agents created from now on.
    WozzleCharacter defaultCharacter() const { return m_defaultCharacter; }
    void setDefaultCharacter(WozzleCharacter character);

    // Replaces the chats with the archive's, each cut to its newest
    // `maximumMessagesPerChat` messages, in list order. Schedules no save.
    void loadFromArchive();
    // Saves at once, dropping the pending save, and returns once the archive
    // has written it; for quitting.
    void saveNow();

    // ----- Turns and messages

    // The chat a new turn joins: a pending follow-up agent chat (when it
    // still exists unarchived), else the routing rule. Creates nothing.
    ChatTurnTarget startTurn();
    // Writes the user's line, trimmed, creating the target chat when needed;
    // the turn is then attached to it. Nothing for a blank text.
    std::optional<QUuid> appendUser(const QString& text, const ChatTurnTarget& target);
    // An empty reply placeholder (a note until finished); its id, also when
    // the chat does not exist.
    QUuid beginAssistantMessage(const QUuid& chatID);
    void updateAssistantMessage(const QUuid& messageID, const QUuid& chatID, const QString& text);
    // The final text; the reply stops being a note and marks a hidden chat unread.
    void finishAssistantMessage(const QUuid& messageID, const QUuid& chatID, const QString& text);
    // Writes the text untrimmed into the chat, or, when it is not given or
    // gone, where the note rule says; the chat that got it.
    QUuid appendNote(const QString& text, const std::optional<QUuid>& chatID);
    // Exempts a placeholder that a later step finishes from endTurn().
    void holdPlaceholder(const QUuid& messageID);
    // Detaches the turn and removes its placeholders that never got text;
    // one that got some but was never finished is marked as cut short.
    void endTurn();
    // A plain chat left without messages is deleted; an agent chat never.
    void removeMessages(const QList<QUuid>& messageIDs, const QUuid& chatID);
    // The chat's last exchanges for the model, at most `historyLimit`.
    QList<ConversationTurn> history(const QUuid& chatID) const;

    // ----- The chat list

    QList<Chat> search(const QString& query) const;
    // Latest archived first.
    QList<Chat> archivedChats() const;
    // White space runs become single spaces. A plain chat takes the title as
    // its custom title (none when blank); an agent is renamed unless blank.
    void rename(const QUuid& chatID, const QString& title);
    void deleteChat(const QUuid& chatID);
    // Also unpins and undocks; the chat leaves the page.
    void archive(const QUuid& chatID);
    void unarchive(const QUuid& chatID);
    // Pinning a pinned chat moves its pin time to now.
    void setPinned(bool pinned, const QUuid& chatID);
    void markRead(const QUuid& chatID);
    void markUnread(const QUuid& chatID);
    // Every chat, the page and the turn; the next save writes an empty list.
    void removeAll();

    // ----- Agent chats

    // Every agent chat, archived ones included, in list order.
    QList<Chat> wozzles() const;
    // The unarchived agents with their routine lines, in list order.
    QList<WozzleRosterEntry> wozzleRoster() const;
    // The target's chat when it exists and is an agent chat.
    std::optional<QUuid> wozzleChatID(const ChatTurnTarget& target) const;
    std::optional<WozzleWork> work(const QUuid& messageID, const QUuid& chatID) const;
    // Whether any run of the chat is waiting or working.
    bool isWozzleBusy(const QUuid& chatID) const;
    // The agent chats shown as dock faces, in dock order.
    QList<Chat> dockedWozzles() const;
    std::optional<QUuid> lastMessageID(const QUuid& chatID, ConversationMessage::Role role) const;

    // A new agent chat with the store's default character, placed in list
    // order; shown at once when `reveal` is set and the home window is open.
    QUuid createWozzle(WozzleProfile profile, bool reveal);
    // Shows the chat while the home window is open, under Settings when that is up.
    void reveal(const QUuid& chatID);
    void setLook(const WozzleLook& look, const QUuid& chatID);
    // `change` runs inside the call and must not call back into the store.
    void updateWozzle(const QUuid& chatID, const std::function<void(WozzleProfile&)>& change);
    void setSidePanelFile(const std::optional<QString>& path, const QUuid& chatID);

    // A trimmed user message in an agent chat; nothing when blank or when
    // the chat is not an agent chat.
    std::optional<QUuid> appendWozzleUser(const QString& text, const QUuid& chatID);
    // Marks a follow-up (a user message after the agent's first) taken up.
    void acknowledgeFollowUp(const QUuid& messageID, const QUuid& chatID);
    // A system line, untrimmed; nothing when the chat does not exist.
    std::optional<QUuid> appendLine(const QString& text, const QUuid& chatID);

    // A waiting run on a new assistant message; its id, also when the chat
    // does not exist.
    QUuid beginWork(const QUuid& chatID, const QString& taskID, const std::optional<QUuid>& routineID);
    // `change` runs inside the call and must not call back into the store.
    void updateWork(const QUuid& messageID, const QUuid& chatID, const std::function<void(WozzleWork&)>& change);
    // A question still asking marks a hidden chat unread.
    void setComputerPermission(const std::optional<ComputerPermission>& permission, const QUuid& messageID,
                               const QUuid& chatID);
    void askAppAction(const AppActionPermission& permission, const QUuid& messageID, const QUuid& chatID);
    // Answers the newest asking app action, pinned to the current progress line.
    void answerAppAction(bool allow, const QUuid& messageID, const QUuid& chatID);
    // Withdraws the app actions still asking.
    void dropAppAction(const QUuid& messageID, const QUuid& chatID);
    // Ends a run: the message takes `text`, `change` sets the end state and
    // results, and the finish time is now unless `change` set one.
    void finishWork(const QUuid& messageID, const QUuid& chatID, const QString& text,
                    const std::function<void(WozzleWork&)>& change);
    // Every waiting or working run becomes stopped, its messages taking
    // `text` and its open app-action questions denied.
    void stopUnfinishedWork(const QString& text);

    // Whether the agent chat entered the dock (false when it is missing, not
    // an agent or already docked).
    bool dock(const QUuid& chatID);
    void undock(const QUuid& chatID);

Q_SIGNALS:
    void chatsChanged();
    void pageChanged();
    void pageBeforeSettingsChanged();
    void isHomeOpenChanged();
    void turnChatIDChanged();
    void routineNotesChanged();
    void followUpChatIDChanged();
    void defaultCharacterChanged();

private:
    struct Placeholder {
        QUuid messageID;
        QUuid chatID;
    };

    const Chat* findChat(const QUuid& id) const;
    // The chats as the archive keeps them: a reply still streaming is stored
    // as cut short, or left out while it has no text, so that a quit or a
    // crash mid-reply leaves no empty or seemingly complete reply behind.
    QList<Chat> chatsToSave() const;
    // Applies `change` to the chat and notifies when anything changed.
    // Whether the chat exists.
    bool changeChat(const QUuid& id, const std::function<void(Chat&)>& change);
    void setChats(QList<Chat> chats);
    void sortChats();
    void setPageBeforeSettings(const HomePage& page);
    void setTurnChatID(const std::optional<QUuid>& id);

    ConversationMessage newMessage(ConversationMessage::Role role, QString text) const;
    // The target's chat, created at the front of the list (and shown, while
    // the home window is open) when it is new or gone.
    QUuid resolve(const ChatTurnTarget& target);
    // Appends at the end (a user line brings an archived chat back), keeps
    // the newest messages, re-sorts the list and schedules a save.
    void append(ConversationMessage message, const QUuid& chatID);
    // Changes the first message with that id; no re-sort; schedules a save.
    void mutateMessage(const QUuid& messageID, const QUuid& chatID,
                       const std::function<void(ConversationMessage&)>& change);
    // Unless the home window is open on the chat.
    void markUnreadIfHidden(const QUuid& chatID);
    void markShownChatRead();

    void scheduleSave();

    Dependencies m_dependencies;
    Config m_config;

    QList<Chat> m_chats;
    HomePage m_page;
    HomePage m_pageBeforeSettings;
    bool m_isHomeOpen = false;
    std::optional<QUuid> m_turnChatID;
    QList<Placeholder> m_placeholders;
    // Started again by every change; ended by a save at once.
    DebouncedSave m_pendingSave;
    SaveRetry m_saves;
    RoutineNotes m_routineNotes;
    std::optional<QUuid> m_followUpChatID;
    WozzleCharacter m_defaultCharacter = WozzleCharacter::PuffPal;
};

} // namespace velkin
