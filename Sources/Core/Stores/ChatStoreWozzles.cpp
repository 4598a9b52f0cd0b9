// The agent-chat operations of ChatStore: agents, their messages, their runs
// and the dock.

#include "Core/Stores/ChatStore.h"

#include "Core/Presence/WozzleDockModel.h"
#include "Core/Presence/WozzleOrder.h"
#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin {

using Role = ConversationMessage::Role;

namespace {

// The app-action questions still asking are answered, pinned to the run's
// current progress line.
void answer(AppActionPermission& permission, bool allow, const WozzleWork& work)
{
    permission.state = allow ? AppActionPermission::State::Allowed : AppActionPermission::State::Denied;
    permission.lineIndex = work.progress.size();
}

bool isAsking(const AppActionPermission& permission)
{
    return permission.state == AppActionPermission::State::Asking;
}

// A message carrying a run that is waiting or working.
bool hasUnfinishedWork(const ConversationMessage& message)
{
    return message.work && WozzleWork::isUnfinished(message.work->state);
}

} // namespace

QList<Chat> ChatStore::wozzles() const
{
    QList<Chat> result;
    std::copy_if(m_chats.cbegin(), m_chats.cend(), std::back_inserter(result), [](const Chat& chat) { return chat.wozzle.has_value(); });
    return result;
}

QList<WozzleRosterEntry> ChatStore::wozzleRoster() const
{
    QList<WozzleRosterEntry> roster;
    for (const Chat& chat : m_chats) {
        if (chat.wozzle && !chat.archivedAt)
            roster.append({ .name = chat.wozzle->name, .job = chat.wozzle->job, .routines = m_routineNotes(chat.id) });
    }
    return roster;
}

std::optional<QUuid> ChatStore::wozzleChatID(const ChatTurnTarget& target) const
{
    const auto& id = target.chatID();
    if (!id)
        return std::nullopt;
    const Chat* chat = findChat(*id);
    return chat && chat->wozzle ? id : std::nullopt;
}

std::optional<WozzleWork> ChatStore::work(const QUuid& messageID, const QUuid& chatID) const
{
    const Chat* chat = findChat(chatID);
    if (!chat)
        return std::nullopt;
    const auto message = std::find_if(chat->messages.cbegin(), chat->messages.cend(),
        [&](const ConversationMessage& candidate) { return candidate.id == messageID; });
    return message == chat->messages.cend() ? std::nullopt : message->work.toOptional();
}

bool ChatStore::isWozzleBusy(const QUuid& chatID) const
{
    const Chat* chat = findChat(chatID);
    return chat && std::any_of(chat->messages.cbegin(), chat->messages.cend(), hasUnfinishedWork);
}

QList<Chat> ChatStore::dockedWozzles() const
{
    return WozzleDockModel::faces(m_chats);
}

std::optional<QUuid> ChatStore::lastMessageID(const QUuid& chatID, Role role) const
{
    const Chat* chat = findChat(chatID);
    if (!chat)
        return std::nullopt;
    const auto message = std::find_if(chat->messages.crbegin(), chat->messages.crend(),
        [&](const ConversationMessage& candidate) { return candidate.role == role; });
    return message == chat->messages.crend() ? std::nullopt : std::optional(message->id);
}

QUuid ChatStore::createWozzle(WozzleProfile profile, bool reveal)
{
    profile.look = profile.look.with({ .character = m_defaultCharacter });
    const Chat created {
        .id = m_config.newID(),
        .createdAt = m_dependencies.clock.now(),
        .wozzle = std::move(profile),
    };
    QList<Chat> chats = m_chats;
    chats.prepend(created);
    setChats(WozzleOrder::sorted(chats));
    if (reveal)
        this->reveal(created.id);
    scheduleSave();
    return created.id;
}

void ChatStore::reveal(const QUuid& chatID)
{
    if (!m_isHomeOpen || !findChat(chatID))
        return;
    if (m_page.isSettings())
        setPageBeforeSettings(HomePage::chat(chatID));
    else
        setPage(HomePage::chat(chatID));
}

void ChatStore::setLook(const WozzleLook& look, const QUuid& chatID)
{
    updateWozzle(chatID, [&](WozzleProfile& profile) { profile.look = look; });
}

void ChatStore::updateWozzle(const QUuid& chatID, const std::function<void(WozzleProfile&)>& change)
{
    changeChat(chatID, [&](Chat& chat) {
        if (chat.wozzle)
            change(*chat.wozzle);
    });
    scheduleSave();
}

void ChatStore::setSidePanelFile(const std::optional<QString>& path, const QUuid& chatID)
{
    changeChat(chatID, [&](Chat& chat) { chat.sidePanelFile = path; });
    scheduleSave();
}

std::optional<QUuid> ChatStore::appendWozzleUser(const QString& text, const QUuid& chatID)
{
    QString trimmed = Text::trimmedWhitespaceAndNewlines(text);
    const Chat* chat = findChat(chatID);
    if (trimmed.isEmpty() || !chat || !chat->wozzle)
        return std::nullopt;
    ConversationMessage message = newMessage(Role::User, std::move(trimmed));
    const QUuid id = message.id;
    append(std::move(message), chatID);
    return id;
}

void ChatStore::acknowledgeFollowUp(const QUuid& messageID, const QUuid& chatID)
{
    const Chat* chat = findChat(chatID);
    if (!chat || !chat->wozzle)
        return;
    const auto& messages = chat->messages;
    const auto message = std::find_if(messages.cbegin(), messages.cend(),
        [&](const ConversationMessage& candidate) { return candidate.id == messageID; });
    // The chat's first user message is the agent's task, not a follow-up.
    if (message == messages.cend() || message->role != Role::User
        || std::none_of(messages.cbegin(), message, [](const ConversationMessage& earlier) { return earlier.role == Role::User; }))
        return;
    const QDateTime now = m_dependencies.clock.now();
    mutateMessage(messageID, chatID, [&](ConversationMessage& followUp) { followUp.thumbsUpAt = now; });
}

std::optional<QUuid> ChatStore::appendLine(const QString& text, const QUuid& chatID)
{
    if (!findChat(chatID))
        return std::nullopt;
    ConversationMessage line = newMessage(Role::Assistant, text);
    line.isNote = true;
    line.isSystemLine = true;
    const QUuid id = line.id;
    append(std::move(line), chatID);
    return id;
}

QUuid ChatStore::beginWork(const QUuid& chatID, const QString& taskID, const std::optional<QUuid>& routineID)
{
    ConversationMessage message = newMessage(Role::Assistant, {});
    message.work = WozzleWork {
        .state = WozzleWork::State::Waiting,
        .taskID = taskID,
        .startedAt = message.timestamp,
        .routineID = routineID,
    };
    const QUuid id = message.id;
    append(std::move(message), chatID);
    return id;
}

void ChatStore::updateWork(const QUuid& messageID, const QUuid& chatID, const std::function<void(WozzleWork&)>& change)
{
    mutateMessage(messageID, chatID, [&](ConversationMessage& message) {
        if (message.work)
            change(*message.work);
    });
}

void ChatStore::setComputerPermission(const std::optional<ComputerPermission>& permission, const QUuid& messageID,
                                      const QUuid& chatID)
{
    updateWork(messageID, chatID, [&](WozzleWork& work) { work.computer = permission; });
    if (permission && permission->state == ComputerPermission::State::Asking)
        markUnreadIfHidden(chatID);
}

void ChatStore::askAppAction(const AppActionPermission& permission, const QUuid& messageID, const QUuid& chatID)
{
    updateWork(messageID, chatID, [&](WozzleWork& work) { work.appActions.append(permission); });
    markUnreadIfHidden(chatID);
}

void ChatStore::answerAppAction(bool allow, const QUuid& messageID, const QUuid& chatID)
{
    updateWork(messageID, chatID, [&](WozzleWork& work) {
        const auto asking = std::find_if(work.appActions.rbegin(), work.appActions.rend(), isAsking);
        if (asking != work.appActions.rend())
            answer(*asking, allow, work);
    });
}

void ChatStore::dropAppAction(const QUuid& messageID, const QUuid& chatID)
{
    updateWork(messageID, chatID, [](WozzleWork& work) { work.appActions.removeIf(isAsking); });
}

void ChatStore::finishWork(const QUuid& messageID, const QUuid& chatID, const QString& text,
                           const std::function<void(WozzleWork&)>& change)
{
    if (!findChat(chatID))
        return;
    const QDateTime now = m_dependencies.clock.now();
    mutateMessage(messageID, chatID, [&](ConversationMessage& message) {
        if (!message.work)
            return;
        message.text = text;
        change(*message.work);
        if (!message.work->finishedAt)
            message.work->finishedAt = now;
    });
    markUnreadIfHidden(chatID);
}

void ChatStore::stopUnfinishedWork(const QString& text)
{
    const QDateTime now = m_dependencies.clock.now();
    QList<Chat> chats = m_chats;
    for (qsizetype index = 0; index < chats.size(); ++index) {
        // Only the chats with a live run are touched (and so copied).
        const auto& messages = std::as_const(chats)[index].messages;
        if (std::none_of(messages.cbegin(), messages.cend(), hasUnfinishedWork))
            continue;
        for (ConversationMessage& message : chats[index].messages) {
            if (!hasUnfinishedWork(message))
                continue;
            WozzleWork& work = *message.work;
            work.state = WozzleWork::State::Stopped;
            work.finishedAt = now;
            for (AppActionPermission& permission : work.appActions) {
                if (isAsking(permission))
                    answer(permission, false, work);
            }
            message.text = text;
        }
    }
    setChats(std::move(chats));
    scheduleSave();
}

bool ChatStore::dock(const QUuid& chatID)
{
    const Chat* chat = findChat(chatID);
    if (!chat || !chat->wozzle || chat->dockedAt)
        return false;
    const QDateTime now = m_dependencies.clock.now();
    changeChat(chatID, [&](Chat& docked) { docked.dockedAt = now; });
    scheduleSave();
    return true;
}

void ChatStore::undock(const QUuid& chatID)
{
    const Chat* chat = findChat(chatID);
    if (!chat || !chat->dockedAt)
        return;
    changeChat(chatID, [](Chat& undocked) { undocked.dockedAt.reset(); });
    scheduleSave();
}

} // namespace velkin
