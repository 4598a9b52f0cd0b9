#include "Core/Intro/IntroProgress.h"

namespace velkin {

using Kind = IntroEvent::Kind;

IntroProgress IntroProgress::starting(bool isReturning)
{
    IntroProgress progress;
    progress.isReturning = isReturning;
    return progress;
}

bool IntroProgress::apply(const IntroEvent& event)
{
    const auto moveTo = [this](IntroStep next) {
        step = next;
        return true;
    };
    switch (step) {
    case IntroStep::Welcome:
        return applyOnWelcome(event);
    case IntroStep::Survey:
        if (event.kind == Kind::PickSource) {
            source = std::get<AttributionSource>(event.payload);
            return true;
        }
        if (event.kind == Kind::SurveyDelayElapsed && source)
            return moveTo(IntroStep::Style);
        if (event.kind == Kind::Back)
            return moveTo(IntroStep::Welcome);
        return false;
    case IntroStep::Style:
        if (event.kind == Kind::PickStyle) {
            style = std::get<BuddyStyle>(event.payload);
            return true;
        }
        if (event.kind == Kind::ContinueFromStyle && style)
            return moveTo(IntroStep::Colour);
        if (event.kind == Kind::Back)
            return moveTo(IntroStep::Survey);
        return false;
    case IntroStep::Colour:
        if (event.kind == Kind::PickColour) {
            colorHex = std::get<QString>(event.payload);
            return true;
        }
        if (event.kind == Kind::ColourDelayElapsed && colorHex)
            return moveTo(IntroStep::Birth);
        if (event.kind == Kind::Back)
            return moveTo(IntroStep::Style);
        return false;
    case IntroStep::Birth:
        return event.kind == Kind::BirthFinished && moveTo(IntroStep::Hi);
    case IntroStep::Hi:
        return event.kind == Kind::GiveHome && moveTo(IntroStep::Flight);
    case IntroStep::Flight:
        return false;
    }
    return false;
}

bool IntroProgress::applyOnWelcome(const IntroEvent& event)
{
    switch (event.kind) {
    case Kind::SignIn:
        if (hasSignedIn && !isReturning) {
            step = IntroStep::Survey;
            return true;
        }
        if (!hasSignedIn && !isSigningIn) {
            isSigningIn = true;
            signInFailure.reset();
            return true;
        }
        return false;
    case Kind::SignInSucceeded:
        if (!isSigningIn)
            return false;
        hasSignedIn = true;
        isSigningIn = false;
        if (!isReturning)
            step = IntroStep::Survey;
        return true;
    case Kind::SignInCancelled:
        if (!isSigningIn)
            return false;
        isSigningIn = false;
        return true;
    case Kind::SignInFailed:
        if (!isSigningIn)
            return false;
        isSigningIn = false;
        signInFailure = std::get<SignInFailure>(event.payload);
        return true;
    case Kind::AlreadySignedIn:
        if (isSigningIn || isReturning)
            return false;
        hasSignedIn = true;
        step = IntroStep::Survey;
        return true;
    default:
        return false;
    }
}

double IntroProgress::cardHeight() const
{
    return step == IntroStep::Welcome ? welcomeHeight : stepHeight;
}

bool IntroProgress::showsBack(IntroStep step)
{
    return step == IntroStep::Survey || step == IntroStep::Style || step == IntroStep::Colour;
}

QString IntroProgress::welcomeTitle() const
{
    return isReturning ? QStringLiteral("Welcome back.") : QStringLiteral("Welcome to Velkin.");
}

QString IntroProgress::welcomeButtonTitle() const
{
    if (isSigningIn || (hasSignedIn && isReturning))
        return QStringLiteral("Signing in\u2026");
    if (!hasSignedIn)
        return QStringLiteral("Sign in with Google");
    return QStringLiteral("Continue");
}

std::optional<QString> IntroProgress::welcomeMessage() const
{
    if (!signInFailure)
        return std::nullopt;
    return message(*signInFailure);
}

} // namespace velkin
