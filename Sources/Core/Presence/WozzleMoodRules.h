#pragma once

#include "Core/Chats/Chat.h"

#include <QDateTime>
#include <QUuid>

#include <chrono>
#include <optional>

namespace velkin {

// An agent face's mood; every view that draws agent faces takes it from here.
enum class WozzleMood { Idle, Listening, Thinking, Talking, Dozing };

namespace WozzleMoodRules {

// How long a face dozes after the user stopped its run.
inline constexpr std::chrono::seconds dozeLimit { 1800 };

// `listeningChatID` is the agent whose card takes a spoken reply,
// `speakingChatID` the agent whose announcement is being spoken.
WozzleMood mood(const Chat& chat, const std::optional<QUuid>& listeningChatID, const std::optional<QUuid>& speakingChatID,
    const QDateTime& now);

} // namespace WozzleMoodRules

} // namespace velkin
