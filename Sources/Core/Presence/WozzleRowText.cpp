#include "Core/Presence/WozzleRowText.h"

#include "Core/Support/Text.h"
#include "Core/Wozzles/WozzleCopy.h"

#include <algorithm>

namespace velkin::WozzleRowText {

QString preview(const Chat& chat)
{
    if (!chat.wozzle)
        return chat.messages.isEmpty() ? QString() : Text::collapsed(chat.messages.last().text);
    const auto begin = chat.messages.crbegin();
    const auto end = chat.messages.crend();
    const auto latestRun = std::find_if(begin, end, [](const ConversationMessage& message) { return message.work.has_value(); });
    if (latestRun != end && WozzleWork::isUnfinished(latestRun->work->state))
        return WozzleCopy::working.toString();
    const auto latestDone = std::find_if(begin, end,
        [](const ConversationMessage& message) { return message.work && message.work->state == WozzleWork::State::Done; });
    if (latestDone != end)
        return Text::collapsed(latestDone->text);
    return Text::collapsed(chat.wozzle->job);
}

} // namespace velkin::WozzleRowText
