/*
 * Runs rounds that send new chat lines through the mirror and record how far each chat has got.
 * The loop and the delayed extra round both end in tick(), which pushes edits and then hands over
 * to send(). The outcome there decides whether cursors move and whether a hold-back is set.
 * Cursors and pending lines live in the mirror's saved state, while the hold-backs live only in
 * this object and end with it.
 */
#include "Agents/MemoryKeeper.h"

#include "Core/Contracts/MemoryServerError.h"
#include "Core/Memory/MemoryRules.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/UuidText.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace velkin {

namespace {

// Only a Rejected reason with a 4xx status counts: 422 is final, 500 may be tried again.
bool isRefusedForGood(const MemoryServerError& error)
{
    const auto* rejected = std::get_if<MemoryServerError::Rejected>(&error.reason());
    return rejected && rejected->status >= 400 && rejected->status <= 499;
}

} // namespace

MemoryKeeper::MemoryKeeper(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

MemoryKeeper::~MemoryKeeper()
{
    // The coroutines hold copies of these tokens and test them after sleeping, so neither begins
    // another tick.
    m_stopLoop.cancel();
    m_soon.cancel();
}

void MemoryKeeper::start()
{
    if (m_isLooping)
        return;
    m_isLooping = true;
    // The address of a reference member is that of the sleeper itself, so sleeping needs no live
    // keeper. The keeper is checked again after every wait.
    auto loop = [keeper = QPointer(this), sleeper = &m_dependencies.sleeper, stop = m_stopLoop]() -> QCoro::Task<void> {
        while (!stop.isCancelled() && keeper) {
            co_await keeper->tick();
            if (stop.isCancelled() || !keeper)
                co_return;
            co_await sleeper->sleep(MemoryUpdateRules::tickSeconds, stop);
        }
    };
    detach(std::move(loop), this, Log::agents());
}

void MemoryKeeper::rememberedTurnEnded()
{
    m_soon.cancel();
    // A fresh token is needed because the old one stays cancelled, and the new wait would end
    // without its tick. A tick that has already begun is not stopped.
    m_soon = CancelToken();
    auto extraTick = [keeper = QPointer(this), sleeper = &m_dependencies.sleeper,
                         wake = m_soon]() -> QCoro::Task<void> {
        co_await sleeper->sleep(MemoryUpdateRules::rememberDelaySeconds, wake);
        if (wake.isCancelled() || !keeper)
            co_return;
        co_await keeper->tick();
    };
    detach(std::move(extraTick), this, Log::agents());
}

QCoro::Task<bool> MemoryKeeper::forget()
{
    QPointer guard(this);
    const bool forgotten = co_await m_dependencies.mirror.forget();
    // Cursors move only on success; after a failure the unsent lines stay due.
    if (guard && forgotten)
        moveCursorsToEnd();
    co_return forgotten;
}

void MemoryKeeper::reset()
{
    m_soon.cancel();
    m_failedAt.reset();
    m_spentDay.reset();
    moveCursorsToEnd();
}

QCoro::Task<void> MemoryKeeper::tick()
{
    if (!m_dependencies.isSignedIn() || m_isRunning)
        co_return;
    QPointer guard(this);
    // Set before the first wait, so a tick that starts during it turns back. When the keeper is
    // destroyed meanwhile, the flag is gone too and must not be written.
    m_isRunning = true;
    co_await m_dependencies.mirror.pushIfEdited();
    if (!guard)
        co_return;
    // The time is read after the push, so a remember request made during the push counts as
    // covered by this round.
    co_await send(m_dependencies.clock.now());
    if (guard)
        m_isRunning = false;
}

QCoro::Task<void> MemoryKeeper::send(QDateTime startedAt)
{
    if (m_spentDay && *m_spentDay == MemoryRules::utcDay(startedAt))
        co_return;
    // With a wait of 60 seconds and a failure at 12:00:00, a tick at 12:00:30 stops here and one
    // at 12:01:00 goes on.
    if (m_failedAt
        && m_failedAt->msecsTo(startedAt) < std::chrono::milliseconds(MemoryUpdateRules::failureWaitSeconds).count())
        co_return;
    pruneCursors();

    MemoryMirror& mirror = m_dependencies.mirror;
    const auto candidates = MemoryUpdateRules::candidates(
        m_dependencies.store.chats(), mirror.state().cursors, m_dependencies.store.turnChatID());
    if (!MemoryUpdateRules::isDue(candidates, mirror.state(), startedAt))
        co_return;
    const auto run = MemoryUpdateRules::run(candidates, mirror.state().pending);
    if (!run)
        co_return;

    QPointer guard(this);
    // When both stay empty, the call failed without a refusal from the server, and the code falls
    // through to the wait at the end.
    std::optional<bool> accepted;
    std::optional<MemoryServerError> refusal;
    try {
        auto updating = mirror.update(run->request);
        accepted = co_await updating;
    } catch (const MemoryServerError& error) {
        refusal = error;
    } catch (const Error&) {
        // No connection or signed out: a failure like any other, waited out below.
    } catch (...) {
        qCWarning(Log::agents()).noquote() << QStringLiteral("The memory update failed unexpectedly: %1")
                                                  .arg(errorText(std::current_exception()));
    }
    if (!guard)
        co_return;

    if (accepted) {
        // False: the local copy was cleared meanwhile, and with it the cursors.
        if (*accepted) {
            markSent(*run, startedAt);
            m_failedAt.reset();
        }
        co_return;
    }
    // The cursors stay put and no wait is set, so the next tick may offer the same lines again.
    if (refusal && std::holds_alternative<MemoryServerError::Changed>(refusal->reason())) {
        m_failedAt.reset();
        co_return;
    }
    if (refusal && std::holds_alternative<MemoryServerError::Limit>(refusal->reason())) {
        // The day is that of the start: a request sent at 23:59 UTC and refused after midnight
        // does not block the new day.
        m_spentDay = MemoryRules::utcDay(startedAt);
        co_return;
    }
    // A request the server refused for good is never offered again.
    if (refusal && isRefusedForGood(*refusal))
        markSent(*run, startedAt);
    // Counted from the answer, not the start, so a slow request doesn't use up its own wait. A
    // final refusal also waits.
    m_failedAt = m_dependencies.clock.now();
}

void MemoryKeeper::markSent(const MemoryRun& run, const QDateTime& startedAt)
{
    // Cursors, pending lines and the remember time change in one call, so they are saved together.
    m_dependencies.mirror.updateState([&](MemoryState& state) {
        for (auto cursor = run.cursors.cbegin(); cursor != run.cursors.cend(); ++cursor)
            state.cursors.insert(UuidText::format(cursor.key()), cursor.value());
        // The run took the oldest pending lines.
        const qsizetype sent = std::min(state.pending.size(), run.request.remembered.size());
        // With 3 lines sent and 5 now pending, the first 3 go and 2 stay. The smaller count keeps
        // the removal within the list.
        state.pending.remove(0, sent);
        // A remember request that started after the tick began keeps its
        // time, so another update follows it.
        if (state.rememberedAt && *state.rememberedAt <= startedAt)
            state.rememberedAt.reset();
    });
}

void MemoryKeeper::pruneCursors()
{
    QSet<QString> chatIDs;
    for (const Chat& chat : m_dependencies.store.chats())
        chatIDs.insert(UuidText::format(chat.id));
    const auto& cursors = m_dependencies.mirror.state().cursors;
    const bool allKnown
        = std::all_of(cursors.keyBegin(), cursors.keyEnd(), [&](const QString& key) { return chatIDs.contains(key); });
    // updateState() saves each time, so a round with nothing to prune, or no cursors at all,
    // writes nothing here.
    if (allKnown)
        return;
    m_dependencies.mirror.updateState([&](MemoryState& state) {
        state.cursors.removeIf([&](const auto& cursor) { return !chatIDs.contains(cursor.key()); });
    });
}

// Setting each cursor to the chat's last timestamp makes its lines count as sent. An empty chat
// has no last message and keeps what it had.
void MemoryKeeper::moveCursorsToEnd()
{
    m_dependencies.mirror.updateState([&](MemoryState& state) {
        for (const Chat& chat : m_dependencies.store.chats()) {
            if (!chat.messages.isEmpty())
                state.cursors.insert(UuidText::format(chat.id), chat.messages.last().timestamp);
        }
    });
}

} // namespace velkin
