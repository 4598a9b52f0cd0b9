#pragma once

#include "Core/Intro/IntroEvent.h"

#include <optional>

namespace velkin {

// The intro card's state machine and what the welcome step derives from it.
// A returning card is the sign-in-only card shown after a sign-out: it never
// leaves the welcome step.
struct IntroProgress {
    // Card heights in points.
    static constexpr double welcomeHeight = 326;
    static constexpr double stepHeight = 464;

    IntroStep step = IntroStep::Welcome;
    std::optional<AttributionSource> source;
    std::optional<BuddyStyle> style;
    std::optional<QString> colorHex;
    bool hasSignedIn = false;
    bool isSigningIn = false;
    // Why the last sign-in failed; cleared when a new one starts.
    std::optional<SignInFailure> signInFailure;
    bool isReturning = false;

    bool operator==(const IntroProgress&) const = default;

    static IntroProgress starting(bool isReturning);

    // Moves by the event; false when the event means nothing here and
    // nothing changed. A pick is accepted even when it repeats the value.
    bool apply(const IntroEvent& event);

    double cardHeight() const;
    bool showsBack() const { return showsBack(step); }
    // The survey, style and colour steps offer Back.
    static bool showsBack(IntroStep step);
    bool canContinueFromStyle() const { return style.has_value(); }
    bool isWelcomeBusy() const { return isSigningIn || (hasSignedIn && isReturning); }
    bool showsGoogleMark() const { return !hasSignedIn && !isSigningIn; }
    QString welcomeTitle() const;
    QString welcomeButtonTitle() const;
    std::optional<QString> welcomeMessage() const;

private:
    bool applyOnWelcome(const IntroEvent& event);
};

} // namespace velkin
