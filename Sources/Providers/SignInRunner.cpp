/*
 * Carries a sign-in attempt through as one coroutine, in which a step that goes wrong ends the
 * attempt with an outcome of its own. Two texts tie the steps together: the state goes out in the
 * start address and is given to the parser of the callback link, while the verifier goes out only
 * as a challenge and is itself handed over at the redeem.
 */
#include "Providers/SignInRunner.h"

#include "Core/Account/SignInCallback.h"
#include "HTTP/HTTPLoadError.h"
#include "Providers/AuthClient.h"
#include "Providers/StatusCodeError.h"

#include <optional>

namespace velkin {

namespace {

SignInOutcome failed(SignInFailure failure) { return SignInOutcome { SignInOutcome::Failed { failure } }; }

// How a failed redeem ends the attempt: below HTTP the server was not
// reachable, a 400 means the ticket expired, anything else is a failure.
SignInOutcome redeemFailure(const std::exception_ptr& error)
{
    // An exception_ptr shows its type only when rethrown, so the error is thrown again just to be
    // sorted by the handlers.
    try {
        std::rethrow_exception(error);
    } catch (const HTTPLoadError&) {
        return failed(SignInFailure::ServerUnreachable);
    } catch (const AuthError& refused) {
        return failed(refused.statusCode() == 400 ? SignInFailure::Expired : SignInFailure::Failed);
    } catch (...) {
        return failed(SignInFailure::Failed);
    }
}

// Takes the runner by value, so the coroutine keeps the callbacks alive across its waits even when
// the original is gone.
QCoro::Task<SignInOutcome> runAttempt(SignInRunner runner)
{
    // Asked before the sheet opens, so an unreachable server ends the attempt without a page being
    // shown.
    QCoro::Task<bool> probe = runner.isServerReachable();
    if (!co_await std::move(probe))
        co_return failed(SignInFailure::ServerUnreachable);

    const QString state = runner.makeState();
    const QString verifier = runner.makeVerifier();
    const QUrl start = AuthClient::startURL(runner.baseURL, state, AuthClient::challenge(verifier));

    QCoro::Task<WebSheetResult> sheet = runner.openSheet(start);
    const WebSheetResult result = co_await std::move(sheet);
    if (std::holds_alternative<WebSheetResult::Cancelled>(result.value))
        co_return SignInOutcome { SignInOutcome::Cancelled {} };
    const auto* callback = std::get_if<WebSheetResult::Callback>(&result.value);
    if (!callback)
        co_return failed(SignInFailure::Failed);

    const SignInCallback parsed = SignInCallback::parse(callback->link, state);
    if (const auto* finished = std::get_if<SignInCallback::Finished>(&parsed.value))
        co_return SignInOutcome(finished->outcome);
    // Relies on Finished and Ticket being the only alternatives: std::get would throw on a third.
    const QString ticket = std::get<SignInCallback::Ticket>(parsed.value).ticket;

    std::optional<SignedInSession> session;
    // After the try exactly one of the two is set: the session on success, otherwise the error.
    std::exception_ptr error;
    try {
        QCoro::Task<SignedInSession> redeeming = runner.redeem(ticket, verifier);
        session = co_await std::move(redeeming);
    } catch (...) {
        error = std::current_exception();
    }
    if (!session)
        co_return redeemFailure(error);
    runner.save(std::move(*session));
    co_return SignInOutcome { SignInOutcome::Succeeded {} };
}

} // namespace

// In the initialisers the names mean the parameters, so each test looks at the argument before it
// is moved. An empty function falls back to AuthClient::makeState, for the verifier too.
SignInRunner::SignInRunner(QUrl baseURL, Probe isServerReachable, OpenSheet openSheet, Redeem redeem, Save save,
    MakeText makeState, MakeText makeVerifier)
    : baseURL(std::move(baseURL))
    , isServerReachable(std::move(isServerReachable))
    , openSheet(std::move(openSheet))
    , redeem(std::move(redeem))
    , save(std::move(save))
    , makeState(makeState ? std::move(makeState) : MakeText(&AuthClient::makeState))
    , makeVerifier(makeVerifier ? std::move(makeVerifier) : MakeText(&AuthClient::makeState))
{
}

QCoro::Task<SignInOutcome> SignInRunner::run() const
{
    return runAttempt(*this);
}

} // namespace velkin
