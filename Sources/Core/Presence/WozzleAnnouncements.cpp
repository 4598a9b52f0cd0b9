/*
 * Turns an agent event into at most one spoken line and one bubble. `make` gives nothing under
 * quiet or onboarding, otherwise builds the full announcement for the kind of event and then
 * strips the parts the context does not want. For a run that ended well the words come from the
 * newest message whose run is done, so the chat passed in must already hold that result.
 */
#include "Core/Presence/WozzleAnnouncements.h"

#include "Core/Support/Text.h"
#include "Core/Wozzles/WozzleCopy.h"

#include <algorithm>

namespace velkin::WozzleAnnouncements {

namespace {

template <typename Predicate> std::optional<ConversationMessage> newest(const Chat& chat, Predicate matches)
{
    // Searches from the back, so the last matching message in the list counts as the newest; the
    // caller gets a copy.
    const auto found = std::find_if(chat.messages.crbegin(), chat.messages.crend(), matches);
    return found == chat.messages.crend() ? std::nullopt : std::optional(*found);
}

std::optional<ConversationMessage> latestRun(const Chat& chat)
{
    return newest(chat, [](const ConversationMessage& message) { return message.work.has_value(); });
}

Announcement announcement(const WozzleEvent::Started& started, const QString& name)
{
    switch (started.origin) {
    case WozzleRunOrigin::Voice:
        return { WozzleCopy::onIt(name), std::nullopt };
    case WozzleRunOrigin::Suggestion:
        return { WozzleCopy::onItShort.toString(), std::nullopt };
    case WozzleRunOrigin::HandOff:
    case WozzleRunOrigin::Typed:
    case WozzleRunOrigin::Onboarding:
    case WozzleRunOrigin::Routine:
        break;
    }
    return Announcement::none();
}

Announcement announcement(const WozzleEvent::Ended& ended, const QString& name, const Chat& chat)
{
    if (ended.state == WozzleWork::State::Failed)
        return { WozzleCopy::snag(name), std::nullopt };
    if (ended.state != WozzleWork::State::Done)
        return Announcement::none();
    const std::optional<ConversationMessage> result = endedBlock(WozzleWork::State::Done, chat);
    // Questions win over the reply text: with two of them the line is given the count 2, while the
    // bubble shows only the first.
    if (result && !result->work->questions.isEmpty()) {
        const QStringList& questions = result->work->questions;
        return { WozzleCopy::askingLine(name, questions.size()), clipped(Text::collapsed(questions.first()), bubbleLimit) };
    }
    // Without a matching message the text is empty, which still gives a spoken line but no bubble.
    const QString text = result ? result->text : QString();
    const QString collapsed = Text::collapsed(text);
    return {
        WozzleCopy::doneLine(name, firstSentence(text)),
        collapsed.isEmpty() ? std::nullopt : std::optional(clipped(collapsed, bubbleLimit)),
    };
}

} // namespace

Announcement make(const WozzleEvent& event, const Chat& chat, const AnnouncementContext& context)
{
    // The agent check has to come before the name is read below, since a chat without an agent has
    // no profile to take it from.
    if (context.isQuiet || context.isOnboarding || !chat.wozzle)
        return Announcement::none();
    const QString& name = chat.wozzle->name;
    Announcement result = std::visit(
        [&](const auto& payload) -> Announcement {
            using Payload = std::decay_t<decltype(payload)>;
            // `payload` is a const reference, so the comparison needs the decayed type to match; a
            // payload that is neither started nor ended takes the last branch and asks for the
            // user's OK.
            if constexpr (std::is_same_v<Payload, WozzleEvent::Started>)
                return announcement(payload, name);
            else if constexpr (std::is_same_v<Payload, WozzleEvent::Ended>)
                return announcement(payload, name, chat);
            else
                return { WozzleCopy::needsYourOK(name), std::nullopt };
        },
        event.value);
    if (!context.speaks)
        result.line.reset();
    if (!context.showsBubble || context.isChatShown)
        result.bubble.reset();
    return result;
}

bool isRoutineRun(const WozzleEvent& event, const Chat& chat)
{
    if (const auto* started = std::get_if<WozzleEvent::Started>(&event.value))
        return started->origin == WozzleRunOrigin::Routine;
    // An ended event belongs to the newest run that ended that way; a
    // needs-you event to the newest run of any state.
    const auto* ended = std::get_if<WozzleEvent::Ended>(&event.value);
    const std::optional<ConversationMessage> run = ended ? endedBlock(ended->state, chat) : latestRun(chat);
    return run && run->work->routineID.has_value();
}

std::optional<ConversationMessage> endedBlock(WozzleWork::State state, const Chat& chat)
{
    return newest(chat, [state](const ConversationMessage& message) { return message.work && message.work->state == state; });
}

QString clipped(const QString& text, qsizetype limit)
{
    if (Text::characterCount(text) <= limit)
        return text;
    QString kept = Text::prefixCharacters(text, limit);
    // With a limit of 10, "Open the window now" is first cut to "Open the w", then at its last
    // space to "Open the", giving "Open the…". A single long word has no space to cut at and keeps
    // all `limit` characters, with the mark added after them.
    if (const qsizetype space = kept.lastIndexOf(u' '); space >= 0)
        kept.truncate(space);
    return Text::trimmedWhitespace(kept) + u'…';
}

QString firstSentence(const QString& text)
{
    const QString collapsed = Text::collapsed(text);
    for (qsizetype i = 0; i < collapsed.size(); ++i) {
        const QChar c = collapsed[i];
        const bool isMark = c == u'.' || c == u'!' || c == u'?';
        // The mark must be followed by a space or the end, so "Version 3.5 works. Try it." gives
        // "Version 3.5 works." and does not stop inside the number.
        if (isMark && (i + 1 == collapsed.size() || collapsed[i + 1] == u' '))
            return clipped(collapsed.first(i + 1), sentenceLimit);
    }
    return clipped(collapsed, sentenceLimit);
}

} // namespace velkin::WozzleAnnouncements
