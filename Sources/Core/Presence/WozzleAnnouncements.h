#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Conversation/ConversationMessage.h"
#include "Core/Wozzles/WozzleEvent.h"
#include "Core/Wozzles/WozzleWork.h"

#include <QString>

#include <optional>

namespace velkin {

// The circumstances an announcement is made under.
struct AnnouncementContext {
    // A spoken line is wanted.
    bool speaks = true;
    // A speech bubble is wanted.
    bool showsBubble = true;
    // The computer is in a situation that calls for quiet: nothing at all.
    bool isQuiet = false;
    // The first-run intro or tour is running: nothing at all.
    bool isOnboarding = false;
    // The agent's chat is on screen already: no bubble.
    bool isChatShown = false;

    bool operator==(const AnnouncementContext&) const = default;
};

// What the companion says and shows about an agent event.
struct Announcement {
    std::optional<QString> line;
    std::optional<QString> bubble;

    static Announcement none() { return {}; }
    bool isEmpty() const { return !line && !bubble; }

    bool operator==(const Announcement&) const = default;
};

// What the companion says when an agent's run starts, ends or waits for the
// user. Character counts are of user-perceived characters.
namespace WozzleAnnouncements {

inline constexpr qsizetype sentenceLimit = 160;
inline constexpr qsizetype bubbleLimit = 400;

// `chat` is the agent chat the event names, as the chat store has it now.
Announcement make(const WozzleEvent& event, const Chat& chat, const AnnouncementContext& context);
bool isRoutineRun(const WozzleEvent& event, const Chat& chat);
// The newest message whose run ended in `state`.
std::optional<ConversationMessage> endedBlock(WozzleWork::State state, const Chat& chat);

// At most `limit` characters, cut at the last space within them and marked
// with "…"; a text that fits is returned unchanged.
QString clipped(const QString& text, qsizetype limit);
// The collapsed text up to its first ".", "!" or "?" that a space or the end
// follows, clipped to `sentenceLimit`.
QString firstSentence(const QString& text);

} // namespace WozzleAnnouncements

} // namespace velkin
