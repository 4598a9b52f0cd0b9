/*
 * Runs the tour as a small state machine driven by apply(), which checks each event against the
 * shown step, records completion in done and moves step. Moves to a neighbour follow the order of
 * TourSteps::all() and pass over steps not in available. Once isFinished is set, every later event
 * is refused.
 */
#include "Core/Tour/TourProgress.h"

#include <algorithm>

namespace velkin {

using Kind = TourEvent::Kind;

const QSet<TourStep>& TourProgress::availableIn4a()
{
    static const QSet<TourStep> steps { TourStep::MicTest, TourStep::Talk, TourStep::Finale };
    return steps;
}

const QSet<TourStep>& TourProgress::availableIn4b()
{
    static const QSet<TourStep> steps { TourStep::MicTest, TourStep::Talk, TourStep::Draw, TourStep::Circle,
        TourStep::Type, TourStep::Finale };
    return steps;
}

const QSet<TourStep>& TourProgress::availableIn4c()
{
    static const QSet<TourStep> steps(TourSteps::all().cbegin(), TourSteps::all().cend());
    return steps;
}

const QSet<TourStep>& TourProgress::voiceSteps()
{
    static const QSet<TourStep> steps { TourStep::Talk, TourStep::Draw, TourStep::Circle };
    return steps;
}

TourProgress::TourProgress(QSet<TourStep> offered)
    : available(std::move(offered))
{
    // Guarantees that find_if below has a match; an empty set would otherwise make it dereference
    // cend().
    available.insert(TourStep::Finale);
    const QList<TourStep>& steps = TourSteps::all();
    step = *std::find_if(steps.cbegin(), steps.cend(), [this](TourStep s) { return available.contains(s); });
}

bool TourProgress::showsContinue() const
{
    if (step == TourStep::Finale)
        return false;
    // The interview moves on by itself, so Continue appears there only when the user comes back to
    // it once done.
    return step != TourStep::Interview || done.contains(TourStep::Interview);
}

std::optional<TourStep> TourProgress::previous() const
{
    // With the steps of availableIn4a, going back from Finale at 6 passes 5 to 2 and stops at
    // Talk, 1.
    for (int i = TourSteps::index(step) - 1; i >= 0; --i) {
        if (available.contains(TourSteps::all().at(i)))
            return TourSteps::all().at(i);
    }
    return std::nullopt;
}

std::optional<TourStep> TourProgress::next() const
{
    for (int i = TourSteps::index(step) + 1; i < TourSteps::all().size(); ++i) {
        if (available.contains(TourSteps::all().at(i)))
            return TourSteps::all().at(i);
    }
    return std::nullopt;
}

void TourProgress::moveTo(TourStep to)
{
    step = to;
    // The failure belongs to the step being left.
    lastTurnFailed = false;
}

bool TourProgress::advance()
{
    const std::optional<TourStep> to = next();
    if (!to)
        return false;
    moveTo(*to);
    return true;
}

bool TourProgress::apply(const TourEvent& event)
{
    if (isFinished)
        return false;
    const bool isDone = done.contains(step);
    switch (event.kind) {
    case Kind::TurnFinished:
        if (!voiceSteps().contains(step) || isDone)
            return false;
        if (event.outcome == TurnOutcome::Replied)
            done.insert(step);
        // An outcome that is neither Replied nor Failed clears an earlier failure without
        // completing the step.
        lastTurnFailed = event.outcome == TurnOutcome::Failed;
        return true;
    case Kind::ContinueClicked:
        return step != TourStep::Finale && isDone && advance();
    case Kind::BackClicked:
        if (const std::optional<TourStep> to = previous()) {
            moveTo(*to);
            return true;
        }
        return false;
    case Kind::SkipClicked:
        if (step == TourStep::Finale)
            return false;
        // The steps jumped over are not added to done, so Back can return to them unfinished.
        moveTo(TourStep::Finale);
        return true;
    case Kind::VoiceDetected:
        if (step != TourStep::MicTest || isDone)
            return false;
        done.insert(step);
        return true;
    case Kind::ShowMeClicked:
        if (step != TourStep::Finale)
            return false;
        isFinished = true;
        return true;
    case Kind::DoubleTapped:
        if (step != TourStep::Type || isDone)
            return false;
        done.insert(step);
        return true;
    case Kind::TypeDemoFinished:
        // Needs the double tap first; if the user has already moved on when the demonstration
        // ends, the step check drops the event.
        return step == TourStep::Type && isDone && advance();
    case Kind::InterviewFinished:
        // next() is checked before done changes, so that false still means nothing changed.
        if (step != TourStep::Interview || !next())
            return false;
        done.insert(step);
        return advance();
    }
    return false;
}

} // namespace velkin
