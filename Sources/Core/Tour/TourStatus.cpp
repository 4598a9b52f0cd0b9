/*
 * Chooses the card's status from the step, the companion's activity and the two turn flags, and
 * separately turns a status into words. line() decides by step and hands voice cards to
 * talkLine(), which reads the activity. An empty optional means there is no line.
 */
#include "Core/Tour/TourStatus.h"

#include "Core/Support/Overloaded.h"

namespace velkin::TourStatuses {

QString text(TourStatus status)
{
    switch (status) {
    case TourStatus::Waiting:
        return QStringLiteral("waiting for you...");
    case TourStatus::Listening:
        return QStringLiteral("listening...");
    case TourStatus::Thinking:
        return QStringLiteral("thinking...");
    case TourStatus::Speaking:
        return QStringLiteral("speaking...");
    case TourStatus::TurnFailed:
        return QStringLiteral("that didn't work, try again");
    case TourStatus::MicFailed:
        return QStringLiteral("can't hear anything. pick another mic?");
    }
    return {};
}

std::optional<TourStatus> talkLine(const BuddyMode& activity, bool done, bool lastTurnFailed)
{
    // A lambda for the exact type wins over the generic one, which takes every remaining mode as
    // Thinking, including one added later. done and lastTurnFailed count only while following the
    // cursor.
    return std::visit(Overloaded {
                          [&](const BuddyMode::FollowingCursor&) -> std::optional<TourStatus> {
                              if (done)
                                  return std::nullopt;
                              return lastTurnFailed ? TourStatus::TurnFailed : TourStatus::Waiting;
                          },
                          [](const BuddyMode::Listening&) -> std::optional<TourStatus> { return TourStatus::Listening; },
                          [](const BuddyMode::Speaking&) -> std::optional<TourStatus> { return TourStatus::Speaking; },
                          [](const auto&) -> std::optional<TourStatus> { return TourStatus::Thinking; },
                      },
        activity.value);
}

std::optional<TourStatus> line(TourStep step, const BuddyMode& activity, bool done, bool lastTurnFailed)
{
    switch (step) {
    case TourStep::Talk:
    case TourStep::Draw:
        return talkLine(activity, done, lastTurnFailed);
    case TourStep::Circle: {
        const std::optional<TourStatus> status = talkLine(activity, done, lastTurnFailed);
        // An empty status compares unequal to Waiting and passes through, as does TurnFailed.
        return status == TourStatus::Waiting ? std::nullopt : status;
    }
    case TourStep::MicTest:
    case TourStep::Interview:
    case TourStep::Type:
    case TourStep::Finale:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace velkin::TourStatuses
