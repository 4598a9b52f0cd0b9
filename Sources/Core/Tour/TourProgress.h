#pragma once

#include "Core/Tour/TourEvent.h"
#include "Core/Tour/TourStep.h"

#include <QSet>

#include <optional>

namespace velkin {

// The welcome tour's state machine: which cards the tour offers, the one
// shown, the ones completed, and whether the last voice turn failed. A voice
// card completes on a replied turn, the microphone card when a voice is
// heard, text mode on the double tap (moving on by itself when its
// demonstration ends), the interview when it finishes (moving on at once).
// Skip always lands on the closing card; Back never undoes completion.
struct TourProgress {
    // The steps this tour offers; always holds the finale.
    QSet<TourStep> available;
    TourStep step = TourStep::Finale;
    // Nothing is ever taken out.
    QSet<TourStep> done;
    // The last voice turn on this step failed.
    bool lastTurnFailed = false;
    // "Show me" was pressed on the closing card: the tour is over.
    bool isFinished = false;

    bool operator==(const TourProgress&) const = default;

    static const QSet<TourStep>& availableIn4a();
    static const QSet<TourStep>& availableIn4b();
    // What a tour is made with.
    static const QSet<TourStep>& availableIn4c();
    // The steps whose exercise is a voice turn.
    static const QSet<TourStep>& voiceSteps();

    // Starts on the first offered step.
    explicit TourProgress(QSet<TourStep> offered = availableIn4c());

    // Moves by the event; false when it was ignored and nothing changed.
    bool apply(const TourEvent& event);

    bool continueEnabled() const { return done.contains(step); }
    bool showsContinue() const;
    bool showsBack() const { return previous().has_value(); }
    bool showsSound() const { return step != TourStep::MicTest; }
    bool showsSkip() const { return step != TourStep::Finale; }
    bool hotkeyEnabled() const { return voiceSteps().contains(step); }
    bool routesHotkeyToInterview() const { return step == TourStep::Interview; }
    bool textModeEnabled() const { return step == TourStep::Type; }
    bool keepsBuddyAtDrawing() const { return step == TourStep::Draw; }
    bool usesMeter() const { return step == TourStep::MicTest; }

private:
    std::optional<TourStep> previous() const;
    std::optional<TourStep> next() const;
    bool advance();
    void moveTo(TourStep to);
};

} // namespace velkin
