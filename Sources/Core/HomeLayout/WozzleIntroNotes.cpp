#include "Core/HomeLayout/WozzleIntroNotes.h"

#include <algorithm>

namespace velkin::WozzleIntroNotes {

std::array<Paper, 3> papers(const QUuid& chatID)
{
    const bool odd = (chatID.toRfc4122().at(0) & 1) != 0;
    return odd ? std::array { blue, pink, yellow } : std::array { yellow, pink, blue };
}

Notes notes(const Chat& chat, const WozzleProfile& profile)
{
    const bool userWrote = std::any_of(chat.messages.begin(), chat.messages.end(),
        [](const ConversationMessage& message) { return message.role == ConversationMessage::Role::User; });
    if (userWrote)
        return {};
    const bool hasRoutine = profile.routineSuggestion.has_value();
    return { .shows = true, .stickies = profile.suggestions.mid(0, hasRoutine ? 2 : 3), .hasRoutine = hasRoutine };
}

} // namespace velkin::WozzleIntroNotes
