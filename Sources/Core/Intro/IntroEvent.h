#pragma once

#include "Core/Account/SignInFailure.h"
#include "Core/HomeLayout/BuddyStyle.h"
#include "Core/Intro/AttributionSource.h"

#include <QString>

#include <variant>

namespace velkin {

// The card's steps, in the order the intro walks them.
enum class IntroStep { Welcome, Survey, Style, Colour, Birth, Hi, Flight };

// Something that happened to the intro card: a click, a sign-in's outcome or
// one of the flow's own delays running out.
struct IntroEvent {
    enum class Kind {
        SignIn,
        SignInSucceeded,
        SignInFailed,
        SignInCancelled,
        AlreadySignedIn,
        PickSource,
        SurveyDelayElapsed,
        PickStyle,
        ContinueFromStyle,
        PickColour,
        ColourDelayElapsed,
        BirthFinished,
        GiveHome,
        Back,
    };

    Kind kind = Kind::SignIn;
    // The failure, the survey answer, the style, or the colour ("#" and six
    // hexadecimal digits) of the kinds that carry one.
    std::variant<std::monostate, SignInFailure, AttributionSource, BuddyStyle, QString> payload;

    bool operator==(const IntroEvent&) const = default;

    static IntroEvent of(Kind kind) { return { kind, {} }; }
    static IntroEvent signInFailed(SignInFailure failure) { return { Kind::SignInFailed, failure }; }
    static IntroEvent pickSource(AttributionSource source) { return { Kind::PickSource, source }; }
    static IntroEvent pickStyle(BuddyStyle style) { return { Kind::PickStyle, style }; }
    static IntroEvent pickColour(const QString& hex) { return { Kind::PickColour, hex }; }

    // Whether a click makes it, so that a click landing just after a step
    // change can be dropped.
    bool isClick() const;
};

} // namespace velkin
