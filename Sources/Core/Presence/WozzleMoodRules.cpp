#include "Core/Presence/WozzleMoodRules.h"

#include <algorithm>

namespace velkin::WozzleMoodRules {

WozzleMood mood(const Chat& chat, const std::optional<QUuid>& listeningChatID, const std::optional<QUuid>& speakingChatID,
    const QDateTime& now)
{
    if (!chat.wozzle)
        return WozzleMood::Idle;
    if (speakingChatID == chat.id)
        return WozzleMood::Talking;
    if (listeningChatID == chat.id)
        return WozzleMood::Listening;
    const auto latest = std::find_if(chat.messages.crbegin(), chat.messages.crend(),
        [](const ConversationMessage& message) { return message.work.has_value(); });
    if (latest == chat.messages.crend())
        return WozzleMood::Idle;
    const WozzleWork& work = *latest->work;
    if (WozzleWork::isUnfinished(work.state))
        return WozzleMood::Thinking;
    // A run without a finish time counts as finished long ago.
    const bool stoppedLately = work.state == WozzleWork::State::Stopped && work.stoppedByUser && work.finishedAt
        && work.finishedAt->msecsTo(now) < std::chrono::milliseconds(dozeLimit).count();
    // `latest` walks backwards, so the messages after the run lie before it.
    const bool writtenToSince = std::any_of(chat.messages.crbegin(), latest,
        [](const ConversationMessage& message) { return message.role == ConversationMessage::Role::User; });
    return stoppedLately && !writtenToSince ? WozzleMood::Dozing : WozzleMood::Idle;
}

} // namespace velkin::WozzleMoodRules
