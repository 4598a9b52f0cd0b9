/*
 * Turns one tool call into one text reply: the token is looked up, the arguments are decoded, and
 * the call goes to `find` or `run`. `run` tries the action unapproved first; if the server wants
 * approval, it waits at the gate and then tries once more with approval set. Server exceptions are
 * caught beside the call and become replies. After a wait on the server or the gate, the handler
 * checks that it still exists before it touches its members again.
 */
#include "Agents/AppCallHandler.h"

#include "Agents/AgentServerFailure.h"
#include "Core/Integrations/AppActionCopy.h"
#include "Core/Integrations/AppActions.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"

#include <QPointer>

namespace velkin {

namespace {

ComputerReply error(QStringView text)
{
    return ComputerReply::error(text.toString());
}

ComputerReply notConnected(const QString& slug, const AppNames& names)
{
    return ComputerReply::error(AppActionCopy::notConnected(names.name(slug)));
}

ComputerReply reconnect(const QString& slug, const AppNames& names)
{
    return ComputerReply::error(AppActionCopy::reconnect(names.name(slug)));
}

// The first search and the first run may be tried again; an approved run
// must never be.
ComputerReply failureReply(const std::exception_ptr& failure)
{
    // Anything but a sign-out, even an exception of an unrelated type, is reported as unreachable.
    return error(AgentServerFailure::isSignedOut(failure) ? AppActionCopy::signedOut : AppActionCopy::unreachable);
}

} // namespace

QCoro::Task<ComputerReply> AppCallHandler::handle(ComputerCall call)
{
    const auto session = m_dependencies.sessions.session(call.token);
    if (!session)
        co_return ComputerReply::stopped();
    // Cuts the prefix off by length alone, so only tools that carry it may be passed in.
    const QStringView tool = QStringView(call.tool).mid(AppActions::wirePrefix.size());
    const auto decoded = AppActions::decode(tool, call.arguments);
    // A refusal leaves here, so the `std::get` below always finds a call.
    if (const auto* refusal = std::get_if<ComputerToolError>(&decoded))
        co_return ComputerReply::error(refusal->message);
    const auto& decodedCall = std::get<AppActions::Call>(decoded);
    if (const auto* search = std::get_if<AppActions::FindCall>(&decodedCall)) {
        ComputerReply found = co_await find(search->query, search->app);
        co_return found;
    }
    const auto& runCall = std::get<AppActions::RunCall>(decodedCall);
    ComputerReply ran = co_await run(call.token, *session, runCall.action, runCall.arguments, runCall.account);
    co_return ran;
}

QCoro::Task<ComputerReply> AppCallHandler::find(QString query, std::optional<QString> app)
{
    // Turns null if the handler is destroyed during the wait; `m_dependencies` is gone then too.
    QPointer guard { this };
    std::optional<QString> slug;
    if (app)
        slug = m_dependencies.names.slug(*app);
    // The exception is kept and answered after the guard check, so a destroyed handler replies
    // stopped whether the search failed or not.
    std::exception_ptr failure;
    std::optional<AppActionSearch> search;
    try {
        search = co_await m_dependencies.server.findActions(query, slug);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return ComputerReply::stopped();
    if (failure)
        co_return failureReply(failure);
    const AppNames& names = m_dependencies.names;
    // With no failure stored, `search` has been assigned, so it can be read without a check.
    co_return std::visit(Overloaded {
                             [&](const AppActionSearch::Actions& found) {
                                 // The last field marks an error; `reply` fills it from
                                 // `!result.ok`.
                                 return ComputerReply { AppActionCopy::listing(found.actions, names), std::nullopt,
                                     false };
                             },
                             [&](const AppActionSearch::NotConnected& app) { return notConnected(app.app, names); },
                             [&](const AppActionSearch::Reconnect& app) { return reconnect(app.app, names); },
                             [](const AppActionSearch::NotSetUp&) { return error(AppActionCopy::notSetUp); },
                         },
        search->value);
}

// Takes its arguments by value because they are used again after long suspensions, when a caller's
// own objects may be gone.
QCoro::Task<ComputerReply> AppCallHandler::run(QString token, ComputerSession session, QString action,
    JSONValue::Object arguments, std::optional<QString> account)
{
    QPointer guard { this };
    // Sent without approval, so it is the server that decides whether the action needs the user's
    // yes.
    const auto first = co_await attempt(action, arguments, false, account);
    if (!guard)
        co_return ComputerReply::stopped();
    if (const auto* failure = std::get_if<std::exception_ptr>(&first))
        co_return failureReply(*failure);
    const auto& outcome = std::get<AppActionOutcome>(first);
    const auto* approval = std::get_if<AppActionOutcome::NeedsApproval>(&outcome.value);
    // Any other outcome is final: an action that needs no yes ends here after a single server
    // call.
    if (!approval)
        co_return reply(outcome);

    // Looked up afresh, since the run may have ended during the server call and must not raise a
    // question then.
    if (!m_dependencies.sessions.session(token))
        co_return ComputerReply::stopped();
    const AppActionPermission question { AppActionPermission::State::Asking,
        m_dependencies.names.name(approval->approval.app), approval->approval.name, approval->approval.details,
        std::nullopt };
    // Suspends until the user answers or the run is released; no time limit applies here.
    const bool allowed = co_await m_dependencies.gate.ask(session.chatID, session.messageID, question);
    // A run that ended while its question stood never acts, whatever the gate said.
    if (!guard || !m_dependencies.sessions.session(token))
        co_return ComputerReply::stopped();
    if (!allowed)
        co_return error(AppActionCopy::denied);

    qCInfo(Log::agents()).noquote() << "App action allowed:" << action;
    // Same action, arguments and account as the first try, with only the approved flag changed, so
    // the yes covers what is sent.
    const auto approved = co_await attempt(action, arguments, true, account);
    // Checks the handler but not the session: the action has already been sent, so its outcome is
    // reported even if the run has ended.
    if (!guard)
        co_return ComputerReply::stopped();
    // The server may have acted before the call failed, so the reply differs from that of a failed
    // first try, which may be repeated.
    if (const auto* failure = std::get_if<std::exception_ptr>(&approved)) {
        co_return error(
            AgentServerFailure::isSignedOut(*failure) ? AppActionCopy::signedOut : AppActionCopy::unknownAfterApproval);
    }
    co_return reply(std::get<AppActionOutcome>(approved));
}

// Hands a failure back as a value, which lets `run` word it differently before and after approval.
QCoro::Task<AppCallHandler::Attempt> AppCallHandler::attempt(QString action,
    JSONValue::Object arguments, bool approved, std::optional<QString> account)
{
    std::exception_ptr failure;
    std::optional<AppActionOutcome> outcome;
    try {
        outcome = co_await m_dependencies.server.runAction(action, arguments, approved, account);
    } catch (...) {
        failure = std::current_exception();
    }
    // Typed out: a bare exception_ptr would be taken for the task's own failure.
    if (failure)
        co_return Attempt(failure);
    co_return Attempt(std::move(*outcome));
}

// Serves both tries, but NeedsApproval gets here only from the second, as `run` handles it itself
// after the first.
ComputerReply AppCallHandler::reply(const AppActionOutcome& outcome) const
{
    const AppNames& names = m_dependencies.names;
    return std::visit(Overloaded {
                          [](const AppActionOutcome::Result& result) {
                              return ComputerReply { result.text, std::nullopt, !result.ok };
                          },
                          // Asked again after the user's yes: never run it a third time.
                          [](const AppActionOutcome::NeedsApproval&) { return error(AppActionCopy::denied); },
                          [&](const AppActionOutcome::NeedsAccount& needs) {
                              return ComputerReply::error(AppActionCopy::needsAccount(names.name(needs.app), needs.accounts));
                          },
                          [&](const AppActionOutcome::NotConnected& app) { return notConnected(app.app, names); },
                          [&](const AppActionOutcome::Reconnect& app) { return reconnect(app.app, names); },
                          [](const AppActionOutcome::NotSetUp&) { return error(AppActionCopy::notSetUp); },
                      },
        outcome.value);
}

} // namespace velkin
