/*
 * Works out the quick peek's rows, panel height, card motion and pile files from what the caller
 * passes in, keeping no state between calls. Time comes in as elapsed seconds, and whether a file
 * exists is asked through a callback.
 */
#include "Core/HomeLayout/PeekContent.h"

#include "Core/HomeLayout/Easing.h"
#include "Core/Presence/WozzleOrder.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace velkin::PeekContent {

QList<PeekRow> rows(const QList<Chat>& chats, bool showsSuggestions)
{
    QList<Chat> unarchived;
    std::copy_if(chats.begin(), chats.end(), std::back_inserter(unarchived),
        [](const Chat& chat) { return !chat.archivedAt; });

    QList<PeekRow> result;
    if (showsSuggestions)
        result.append(PeekRow::suggestions());
    for (const Chat& chat : WozzleOrder::sorted(unarchived)) {
        if (chat.pinnedAt || chat.wozzle)
            result.append(PeekRow::chat(chat.id));
    }
    // Added whatever the chats are, so the result is never empty.
    result.append(PeekRow::apps());
    return result;
}

double height(int rowCount, double notchHeight)
{
    // With a notch of 32, four rows give 32 + 6 + 176 + 36 + 8 = 258; nine rows would give 478 and
    // are held at 460, so not all of them fit at once.
    return std::min(notchHeight + topGap + rowCount * rowHeight + footerHeight + bottomGap, maximumHeight);
}

QList<PileCard> pile(int count)
{
    return FilePileFan::cards(count, fileCardStep, 8);
}

double pileWidth(int count)
{
    return FilePileFan::width(count, fileCardStep, fileCardWidth);
}

double cardLift(double from, bool hovered, double elapsed)
{
    const double to = hovered ? 1 : 0;
    return from + (to - from) * Easing::easeOutCubic(Easing::progress(elapsed, cardHoverSeconds));
}

std::optional<int> appsOverflow(int appCount)
{
    // Eleven apps give 3; exactly eight give nothing rather than zero.
    return appCount > appsShown ? std::optional(appCount - appsShown) : std::nullopt;
}

QList<WozzleFile> newestFiles(const Chat& chat, int limit, const std::function<bool(const WozzleFile&)>& exists)
{
    struct Run {
        // Points into `chat`, so a run must not outlive this call.
        const WozzleWork* work;
        qsizetype position;
    };
    QList<Run> runs;
    for (qsizetype i = 0; i < chat.messages.size(); ++i) {
        const auto& work = chat.messages[i].work;
        if (work && work->state == WozzleWork::State::Done)
            runs.append({ &*work, i });
    }
    // A run without a finish time counts as finished in the distant past; of
    // two runs that finished together, the later message comes first.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        const QDateTime aEnd = a.work->finishedAt.value_or(QDateTime());
        const QDateTime bEnd = b.work->finishedAt.value_or(QDateTime());
        // Invalid times are handled explicitly, so that runs without a finish time sort last and
        // the comparison stays a consistent order, as std::sort requires.
        if (aEnd != bEnd)
            return aEnd.isValid() && (!bEnd.isValid() || aEnd > bEnd);
        return a.position > b.position;
    });

    QList<WozzleFile> result;
    QSet<QString> met;
    for (const Run& run : runs) {
        const QList<WozzleFile>& files = run.work->files;
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            // A path counts as met from its first meeting, whether or not it exists.
            if (met.contains(file->path))
                continue;
            // Recorded before the existence check, so `exists` is asked at most once per path,
            // even when an older run lists the same missing file.
            met.insert(file->path);
            if (!exists(*file))
                continue;
            result.append(*file);
            // Returning here also spares the `exists` calls for older files once enough are found.
            if (limit >= 1 && result.size() >= limit)
                return result;
        }
    }
    return result;
}

} // namespace velkin::PeekContent
