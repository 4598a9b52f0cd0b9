/*
 * A state machine held in one variant: handle() passes an event to the handler of the current
 * phase, which may set the next phase and returns the command for the owner, or nothing. Finishing
 * leads to Busy, which ignores new presses until sessionEnded() or Escape brings back Idle, while
 * cancelling goes to Idle at once. Time matters only for a hold, whose press time is kept until
 * its release.
 */
#include "Core/Dictation/DictationGesture.h"

#include "Core/Support/Overloaded.h"

namespace velkin {

std::optional<DictationCommand> DictationGesture::handle(DictationKeyEvent event, const QDateTime& at)
{
    // Copied: a handler replaces the phase it was given.
    const Phase current = phase;
    return std::visit(Overloaded {
                          [&](const Idle&) { return handleIdle(event, at); },
                          [&](const Holding& holding) { return handleHolding(holding, event, at); },
                          [&](const HandsFree& handsFree) { return handleHandsFree(handsFree, event); },
                          [&](const Busy&) { return handleBusy(event); },
                      },
                      current);
}

std::optional<DictationCommand> DictationGesture::handleIdle(DictationKeyEvent event, const QDateTime& at)
{
    switch (event) {
    case DictationKeyEvent::HoldPressed:
        phase = Holding { at };
        return DictationCommand { DictationCommand::Begin { false } };
    case DictationKeyEvent::HandsFree:
        // With shared keys, the press that completed the gesture can also arrive as HoldPressed
        // right after this event; the flag keeps it from finishing the dictation just begun.
        phase = HandsFree { handsFreeSharesDictateKeys };
        return DictationCommand { DictationCommand::Begin { true } };
    default:
        return std::nullopt;
    }
}

std::optional<DictationCommand> DictationGesture::handleHolding(const Holding& holding, DictationKeyEvent event,
                                                                const QDateTime& at)
{
    switch (event) {
    case DictationKeyEvent::HoldPressed:
        return std::nullopt;
    case DictationKeyEvent::HoldReleased:
        // With a minimum of 300 ms, a release after 299 ms cancels as a tap and one after exactly
        // 300 ms finishes.
        if (std::chrono::milliseconds(holding.since.msecsTo(at)) < m_minimumHold)
            return cancel(DictationCancel::Tap);
        return finish();
    case DictationKeyEvent::HandsFree:
        // The hold chord is still down here, so its coming release must not end the dictation; it
        // only clears the flag.
        phase = HandsFree { true };
        return DictationCommand { DictationCommand::MakeHandsFree {} };
    case DictationKeyEvent::Escape:
        return cancel(DictationCancel::Escape);
    case DictationKeyEvent::Interrupted:
        return cancel(DictationCancel::Tap);
    }
    Q_UNREACHABLE();
}

std::optional<DictationCommand> DictationGesture::handleHandsFree(const HandsFree& handsFree, DictationKeyEvent event)
{
    switch (event) {
    case DictationKeyEvent::HoldPressed:
        if (handsFree.ignoringPress)
            return std::nullopt;
        return finish();
    case DictationKeyEvent::HoldReleased:
        // From this release on, the next press of the hold chord finishes the dictation.
        phase = HandsFree { false };
        return std::nullopt;
    case DictationKeyEvent::HandsFree:
        return finish();
    case DictationKeyEvent::Escape:
        return cancel(DictationCancel::Escape);
    case DictationKeyEvent::Interrupted:
        return std::nullopt;
    }
    Q_UNREACHABLE();
}

std::optional<DictationCommand> DictationGesture::handleBusy(DictationKeyEvent event)
{
    if (event == DictationKeyEvent::Escape)
        return cancel(DictationCancel::Escape);
    return std::nullopt;
}

DictationCommand DictationGesture::cancel(DictationCancel reason)
{
    phase = Idle {};
    return { DictationCommand::Cancel { reason } };
}

DictationCommand DictationGesture::finish()
{
    phase = Busy {};
    return { DictationCommand::Finish {} };
}

} // namespace velkin
