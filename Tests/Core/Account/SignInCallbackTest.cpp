#include "Core/Account/SignInCallback.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

SignInCallback ticket(const char* text) { return { SignInCallback::Ticket { QString::fromUtf8(text) } }; }

SignInCallback finished(SignInOutcome outcome) { return { SignInCallback::Finished { outcome } }; }

SignInCallback failed(SignInFailure failure = SignInFailure::Failed)
{
    return finished({ SignInOutcome::Failed { failure } });
}

} // namespace

// Only a redirect that proves it belongs to this attempt (the state) yields a
// ticket; every other reading ends the attempt, and only "expired" is believed
// without the state.
TEST(SignInCallbackTest, ParsesTheRedirectOfTheSignInPage)
{
    struct Case {
        const char* url;
        SignInCallback expected;
    };
    const Case cases[] = {
        { "velkin://signed-in?state=S1&ticket=T%2B1", ticket("T+1") },
        { "VELKIN://signed-in?state=S1&ticket=T1", ticket("T1") },
        { "velkin://signed-in?ticket=T1&state=S1&state=other", ticket("T1") },
        { "velkin://signed-in?state=S1&ticket=", failed() },
        { "velkin://signed-in?state=S1&ticket", failed() },
        { "velkin://signed-in?state=S1", failed() },
        { "velkin://signed-in?state=S2&ticket=T1", failed() },
        { "velkin://signed-in?state=s1&ticket=T1", failed() },
        { "velkin://signed-in?ticket=T1", failed() },
        { "velkin://signed-in?state=other&state=S1&ticket=T1", failed() },
        { "velkin://sign-in-failed?reason=expired", failed(SignInFailure::Expired) },
        { "velkin://sign-in-failed?state=S2&reason=expired", failed(SignInFailure::Expired) },
        { "velkin://sign-in-failed?state=S1&reason=cancelled", finished({ SignInOutcome::Cancelled {} }) },
        { "velkin://sign-in-failed?state=S2&reason=cancelled", failed() },
        { "velkin://sign-in-failed?state=S1&reason=not_configured", failed(SignInFailure::NotConfigured) },
        { "velkin://sign-in-failed?reason=not_configured", failed() },
        { "velkin://sign-in-failed?state=S1&reason=other", failed() },
        { "velkin://sign-in-failed?state=S1", failed() },
        { "velkin://sign-in-failed", failed() },
        { "velkin://signed-in", failed() },
        { "velkin://elsewhere?state=S1&ticket=T1", failed() },
        { "velkin://SIGNED-IN?state=S1&ticket=T1", failed() },
        { "velkin://Sign-In-Failed?state=S1&reason=cancelled", failed() },
        { "VELKIN://signed-in?state=S1&ticket=T1", ticket("T1") },
        { "velkin:?state=S1&ticket=T1", failed() },
        { "other://signed-in?state=S1&ticket=T1", failed() },
        { "https://signed-in?state=S1&ticket=T1", failed() },
        { "signed-in?state=S1&ticket=T1", failed() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SignInCallback::parse(QString::fromUtf8(c.url), QStringLiteral("S1")), c.expected);
    }
}
