#include "Core/Presence/WozzleResults.h"

#include "Core/Presence/WozzleAnnouncements.h"

#include <algorithm>

namespace velkin::WozzleResults {

QList<WozzleResultItem> items(const Chat& chat)
{
    QList<WozzleResultItem> result;
    for (const ConversationMessage& message : chat.messages) {
        if (!message.work || message.work->state != WozzleWork::State::Done)
            continue;
        const WozzleWork& work = *message.work;
        result.append({
            .messageID = message.id,
            .firstLine = WozzleAnnouncements::firstSentence(message.text),
            .finishedAt = work.finishedAt.value_or(message.timestamp),
            .isRoutine = work.routineID.has_value(),
            .fileCount = work.files.size(),
        });
    }
    std::stable_sort(result.begin(), result.end(),
        [](const WozzleResultItem& a, const WozzleResultItem& b) { return a.finishedAt > b.finishedAt; });
    return result;
}

} // namespace velkin::WozzleResults
