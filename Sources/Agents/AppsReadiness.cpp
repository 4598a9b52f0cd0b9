/*
 * Runs refreshes in one detached loop steered by two flags: one says the loop is running, the
 * other that a request came in meanwhile and it must go round again. Agent runs wait on one-shots
 * in a list that `settled` or the destructor empties.
 */
#include "Agents/AppsReadiness.h"

#include "Core/Support/Deadline.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QPointer>

namespace velkin {

AppsReadiness::AppsReadiness(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

AppsReadiness::~AppsReadiness()
{
    m_gone.cancel();
    // Nobody waits on a readiness that is gone.
    for (OneShot<bool> waiter : std::exchange(m_waiters, {}))
        waiter.resolve(true);
}

void AppsReadiness::settle()
{
    if (m_isSettling) {
        m_again = true;
        return;
    }
    m_isSettling = true;
    // Holds its own copy of `refresh` and a guarded pointer, so it can outlast the object.
    auto loop = [readiness = QPointer(this), refresh = m_dependencies.refresh]() -> QCoro::Task<void> {
        do {
            // Cleared before the refresh, not after, or a request arriving during it would be
            // lost.
            readiness->m_again = false;
            co_await refresh();
        } while (readiness && readiness->m_again);
        if (readiness)
            readiness->settled();
    };
    detach(std::move(loop), this, Log::agents());
}

void AppsReadiness::settled()
{
    m_isSettling = false;
    // The list is swapped out first, so a resumed waiter can join a new one undisturbed.
    for (OneShot<bool> waiter : std::exchange(m_waiters, {}))
        waiter.resolve(true);
}

void AppsReadiness::wake(std::function<bool()> isOnline)
{
    if (isOnline())
        settle();
    auto recheck = [readiness = QPointer(this), sleeper = &m_dependencies.sleeper, isOnline,
                       gone = m_gone]() -> QCoro::Task<void> {
        co_await sleeper->sleep(wakeRecheck, gone);
        if (readiness && !gone.isCancelled() && isOnline())
            readiness->settle();
    };
    detach(std::move(recheck), this, Log::agents());
}

QCoro::Task<void> AppsReadiness::waitUntilReady()
{
    if (!m_dependencies.isSignedIn() || !m_isSettling)
        co_return;
    OneShot<bool> ready;
    m_waiters.append(ready);
    auto wait = [ready]() -> QCoro::Task<bool> {
        const bool done = co_await ready;
        co_return done;
    };
    // Whether the refresh ended or the limit passed is ignored: the run goes on either way.
    auto bounded = Deadline::first(m_dependencies.sleeper, m_dependencies.limit, std::move(wait));
    co_await bounded;
}

} // namespace velkin
