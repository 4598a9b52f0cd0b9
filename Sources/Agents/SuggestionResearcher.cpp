#include "Agents/SuggestionResearcher.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Integrations/AppActionCopy.h"
#include "Core/Suggestions/ResearchRules.h"
#include "Core/Support/Deadline.h"
#include "Core/Support/Overloaded.h"

namespace velkin {

namespace {

template<typename Reason>
bool isServerError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AgentServerError& serverError) {
        return std::holds_alternative<Reason>(serverError.reason());
    } catch (...) {
        return false;
    }
}

bool isSignedOut(std::exception_ptr error)
{
    return isServerError<AgentServerError::SignedOut>(error);
}

bool isUnreachable(std::exception_ptr error)
{
    return isServerError<AgentServerError::Unreachable>(error);
}

} // namespace

SuggestionResearcher::SuggestionResearcher(Dependencies dependencies, Config config)
    : m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

QCoro::Task<QList<ResearchFinding>> SuggestionResearcher::research(QList<ConnectedApps::App> apps,
    QList<WozzleRosterEntry> wozzles, QDateTime localTime, QTimeZone timeZone, std::function<bool()> keepGoing)
{
    const std::shared_ptr<SuggestionServer> server = m_dependencies.server;
    const QDateTime started = m_dependencies.clock.now();
    QList<ResearchRecord> records;
    bool failedBefore = false;
    // Whether a failure ends the research: only the second does.
    const auto isSecondFailure = [&failedBefore] { return std::exchange(failedBefore, true); };

    for (int pass = 0; pass < m_config.maximumCalls; ++pass) {
        if (!keepGoing() || started.msecsTo(m_dependencies.clock.now()) >= m_config.budget.count())
            co_return {};
        std::optional<ResearchStep> step;
        std::exception_ptr failure;
        try {
            auto asking = server->research(ResearchRequest { apps, wozzles, records, localTime, timeZone });
            step = co_await asking;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (isSignedOut(failure) || isSecondFailure())
                co_return {};
            continue;
        }
        if (!step)
            co_return {};

        Heard heard;
        if (const auto* done = std::get_if<ResearchStep::Done>(&step->value))
            co_return done->findings.first(std::min(done->findings.size(), ResearchRules::maximumFindings));
        if (const auto* found = std::get_if<ResearchStep::Find>(&step->value))
            heard = co_await find(*found);
        else
            heard = co_await run(std::get<ResearchStep::Run>(step->value));

        QString result;
        if (std::holds_alternative<Stop>(heard))
            co_return {};
        if (std::holds_alternative<Failure>(heard)) {
            if (isSecondFailure())
                co_return {};
            result = ResearchRules::failedNote.toString();
        } else {
            result = ResearchRules::clip(std::get<QString>(heard), ResearchRules::resultLimit);
        }
        records.append({ std::move(*step), std::move(result) });
    }
    co_return {};
}

template<typename Answer, typename Call>
QCoro::Task<std::variant<Answer, SuggestionResearcher::Heard>> SuggestionResearcher::within(Call call)
{
    std::optional<Answer> answer;
    try {
        auto calling = Deadline::first(m_dependencies.sleeper, m_config.callLimit, std::move(call));
        answer = co_await calling;
    } catch (...) {
        co_return heard(std::current_exception());
    }
    if (!answer)
        co_return Heard { ResearchRules::lateNote.toString() };
    co_return std::move(*answer);
}

QCoro::Task<SuggestionResearcher::Heard> SuggestionResearcher::find(ResearchStep::Find step)
{
    const AppNames& names = m_dependencies.appNames;
    auto searching = within<AppActionSearch>(
        [&actions = m_dependencies.actions, step] { return actions.findActions(step.query, step.app); });
    const std::variant<AppActionSearch, Heard> answered = co_await searching;
    if (const auto* heard = std::get_if<Heard>(&answered))
        co_return *heard;
    co_return std::visit(
        Overloaded {
            [&](const AppActionSearch::Actions& found) { return AppActionCopy::listing(found.actions, names); },
            [&](const AppActionSearch::NotConnected& app) { return AppActionCopy::notConnected(names.name(app.app)); },
            [&](const AppActionSearch::Reconnect& app) { return AppActionCopy::reconnect(names.name(app.app)); },
            [](const AppActionSearch::NotSetUp&) { return ResearchRules::failedNote.toString(); },
        },
        std::get<AppActionSearch>(answered).value);
}

QCoro::Task<SuggestionResearcher::Heard> SuggestionResearcher::run(ResearchStep::Run step)
{
    const AppNames& names = m_dependencies.appNames;
    // Never approved: research only reads.
    auto running = within<AppActionOutcome>([&actions = m_dependencies.actions, step] {
        return actions.runAction(step.action, step.arguments, false);
    });
    const std::variant<AppActionOutcome, Heard> answered = co_await running;
    if (const auto* heard = std::get_if<Heard>(&answered))
        co_return *heard;
    co_return std::visit(
        Overloaded {
            [](const AppActionOutcome::Result& result) {
                return result.ok ? result.text : ResearchRules::failed(result.text);
            },
            [](const AppActionOutcome::NeedsApproval&) { return ResearchRules::readOnlyNote.toString(); },
            [](const AppActionOutcome::NeedsAccount&) { return ResearchRules::readOnlyNote.toString(); },
            [&](const AppActionOutcome::NotConnected& app) { return AppActionCopy::notConnected(names.name(app.app)); },
            [&](const AppActionOutcome::Reconnect& app) { return AppActionCopy::reconnect(names.name(app.app)); },
            [](const AppActionOutcome::NotSetUp&) { return ResearchRules::failedNote.toString(); },
        },
        std::get<AppActionOutcome>(answered).value);
}

// A signed-out server ends the research, an unreachable one counts as a
// failure, anything else is recorded and the research goes on.
SuggestionResearcher::Heard SuggestionResearcher::heard(std::exception_ptr error)
{
    if (isSignedOut(error))
        return Stop {};
    if (isUnreachable(error))
        return Failure {};
    return ResearchRules::failedNote.toString();
}

} // namespace velkin
