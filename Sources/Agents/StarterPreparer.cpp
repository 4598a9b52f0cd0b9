#include "Agents/StarterPreparer.h"

#include "Core/Support/Deadline.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/StarterWozzles.h"

namespace velkin {

namespace {

QCoro::Task<QList<WozzleIdentity>> ask(
    std::shared_ptr<AgentServer> server, QStringList notes, QStringList existing, CancelToken givenUp)
{
    QList<WozzleIdentity> identities;
    try {
        auto asking = server->starters(std::move(notes), std::move(existing));
        identities = co_await asking;
    } catch (...) {
        qCWarning(Log::agents()).noquote()
            << QStringLiteral("Starters: %1").arg(errorText(std::current_exception()));
        co_return StarterWozzles::fallback();
    }
    if (identities.size() != 3 || givenUp.isCancelled())
        co_return StarterWozzles::fallback();
    co_return identities;
}

} // namespace

StarterPreparer::StarterPreparer(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

StarterPreparer::~StarterPreparer() = default;

void StarterPreparer::prepare(const QStringList& notes)
{
    if (m_fetch || m_dependencies.isDone())
        return;
    const QStringList existing = m_dependencies.existingNames();
    m_startedAt = m_dependencies.clock.now();
    m_fromNotes = !notes.isEmpty();
    m_fetch = SharedTask<QList<WozzleIdentity>>(ask(m_dependencies.server, notes, existing, m_givenUp));
}

QCoro::Task<QList<WozzleIdentity>> StarterPreparer::starters(QStringList notes)
{
    if (m_dependencies.isDone())
        co_return {};
    prepare(notes);
    const auto elapsed = std::chrono::milliseconds(m_startedAt.msecsTo(m_dependencies.clock.now()));
    const auto remaining = std::max(m_dependencies.patience - elapsed, std::chrono::milliseconds::zero());
    auto waiting = Deadline::first(m_dependencies.sleeper, remaining,
        [fetch = *m_fetch]() -> QCoro::Task<QList<WozzleIdentity>> { co_return co_await fetch; });
    const CancelToken givenUp = m_givenUp;
    const std::optional<QList<WozzleIdentity>> identities = co_await waiting;
    if (identities)
        co_return *identities;
    givenUp.cancel();
    co_return StarterWozzles::fallback();
}

} // namespace velkin
