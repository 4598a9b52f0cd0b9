#include "Core/Intro/IntroEvent.h"

namespace velkin {

bool IntroEvent::isClick() const
{
    switch (kind) {
    case Kind::PickSource:
    case Kind::PickStyle:
    case Kind::PickColour:
    case Kind::SignIn:
    case Kind::ContinueFromStyle:
    case Kind::GiveHome:
    case Kind::Back:
        return true;
    case Kind::SignInSucceeded:
    case Kind::SignInFailed:
    case Kind::SignInCancelled:
    case Kind::AlreadySignedIn:
    case Kind::SurveyDelayElapsed:
    case Kind::ColourDelayElapsed:
    case Kind::BirthFinished:
        return false;
    }
    return false;
}

} // namespace velkin
