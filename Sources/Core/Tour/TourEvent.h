#pragma once

#include "Core/Contracts/TurnOutcome.h"

namespace velkin {

// What the welcome tour feeds its progress.
struct TourEvent {
    enum class Kind {
        // A voice turn ended with `outcome`.
        TurnFinished,
        ContinueClicked,
        BackClicked,
        SkipClicked,
        // The microphone check heard a voice.
        VoiceDetected,
        ShowMeClicked,
        // The text-mode shortcut was tapped twice.
        DoubleTapped,
        TypeDemoFinished,
        InterviewFinished,
    };

    Kind kind = Kind::ContinueClicked;
    // Read only for a finished turn.
    TurnOutcome outcome = TurnOutcome::Replied;

    static TourEvent of(Kind kind) { return { kind }; }
    static TourEvent turnFinished(TurnOutcome outcome) { return { Kind::TurnFinished, outcome }; }

    bool operator==(const TourEvent& other) const
    {
        return kind == other.kind && (kind != Kind::TurnFinished || outcome == other.outcome);
    }
};

} // namespace velkin
