/*
 * Turns agent events into queued announcements and plays them one after another. handle() docks a
 * newly started agent, builds the announcement and stamps it with the time and the current
 * generation; the first one queued also starts the drain() coroutine, which empties the queue,
 * waiting for the speaker on each spoken line. isPlayable() is asked when an entry leaves the
 * queue and again just before its line plays, so conditions that change in between still count.
 */
#include "Session/WozzleAnnouncer.h"

#include "Core/Stores/ChatStore.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QPointer>

namespace velkin {

WozzleAnnouncer::WozzleAnnouncer(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

void WozzleAnnouncer::setOnSpeaking(std::function<void(std::optional<QUuid>)> onSpeaking)
{
    m_onSpeaking = std::move(onSpeaking);
}

void WozzleAnnouncer::handle(const WozzleEvent& event)
{
    const QUuid chatID = event.chatID();
    // Docking comes before any test of whether the news is told.
    if (const auto* started = std::get_if<WozzleEvent::Started>(&event.value))
        dockAndFly(chatID, started->origin != WozzleRunOrigin::Routine);
    // Read after docking, so an event whose chat is gone ends here without being queued.
    const std::optional<Chat> chat = m_dependencies.store.chat(chatID);
    if (!chat)
        return;
    // Quiet is judged when the news is about to play.
    const AnnouncementContext context {
        .speaks = m_dependencies.speaks(),
        .showsBubble = m_dependencies.showsBubble(),
        .isQuiet = false,
        .isOnboarding = m_dependencies.isOnboarding(),
        .isChatShown = m_dependencies.isChatShown(chatID),
    };
    Announcement announcement = WozzleAnnouncements::make(event, *chat, context);
    if (announcement.isEmpty())
        return;
    m_queue.append({ chatID, std::move(announcement), WozzleAnnouncements::isRoutineRun(event, *chat),
        m_dependencies.clock.now(), m_generation });
    // The flag keeps a single drain running. Events that arrive during its wait only append, and
    // the loop finds them when it tests the queue again.
    if (!std::exchange(m_isDraining, true))
        detach(drain(), this, Log::session());
}

void WozzleAnnouncer::clear()
{
    m_queue.clear();
    // An entry drain() has already taken is no longer in the queue; the new generation makes
    // isPlayable() refuse it.
    ++m_generation;
}

// A face flies only into a dock that shows it, for an agent new to the dock,
// and not while the user is on a call or sharing the screen.
void WozzleAnnouncer::dockAndFly(const QUuid& chatID, bool flies)
{
    // Docking happens even when no face will fly: the conditions below hold back only the flight.
    const bool isNew = m_dependencies.store.dock(chatID);
    WozzleDockPresenting* dock = m_dependencies.dock;
    if (dock)
        dock->refresh();
    if (!isNew || !flies || !dock || m_dependencies.isOnboarding() || m_dependencies.quiet.isQuietIgnoringFocus())
        return;
    const std::optional<QPointF> face = dock->slotCenter(chatID);
    const std::optional<Chat> chat = m_dependencies.store.chat(chatID);
    if (!face || !chat || !chat->wozzle)
        return;
    // Marked before the flight is launched and unmarked once it has landed.
    dock->setArriving(chatID, true);
    auto flight = [guard = QPointer(this), overlay = &m_dependencies.overlay, dock, chatID,
                      colorHex = chat->wozzle->look.hairHex(), to = *face]() -> QCoro::Task<void> {
        auto flying = overlay->flySpawn(colorHex, to);
        co_await flying;
        if (guard)
            dock->setArriving(chatID, false);
    };
    detach(std::move(flight), this, Log::session());
}

QCoro::Task<void> WozzleAnnouncer::drain()
{
    // The announcer may be destroyed during the wait below, so members are touched after it only
    // if this guard still holds.
    QPointer guard(this);
    while (!m_queue.isEmpty()) {
        const Pending pending = m_queue.takeFirst();
        if (!isPlayable(pending))
            continue;
        const std::optional<QString>& bubble = pending.announcement.bubble;
        if (!pending.announcement.line) {
            // With no line there is nothing to wait for. The bubble must be set here, which relies
            // on handle() queueing no empty announcement.
            m_dependencies.overlay.streamBubble(*bubble);
            continue;
        }
        // Asked again right before the line would play: the wait for the
        // speaker may have been long.
        auto shouldPlay = [guard, pending] { return guard && guard->isPlayable(pending); };
        auto onStart = [guard, pending] {
            if (!guard)
                return;
            guard->speaking(pending.chatID);
            if (pending.announcement.bubble)
                guard->m_dependencies.overlay.streamBubble(*pending.announcement.bubble);
        };
        auto announcing = m_dependencies.speaker.announce(*pending.announcement.line, shouldPlay, onStart);
        co_await announcing;
        if (!guard)
            co_return;
        // Nothing here checks that onStart ran, so the listener can be told of an end without a
        // start.
        speaking(std::nullopt);
    }
    m_isDraining = false;
}

bool WozzleAnnouncer::isPlayable(const Pending& pending) const
{
    if (pending.generation != m_generation || !m_dependencies.store.chat(pending.chatID))
        return false;
    // With the default of 120 seconds, news exactly 120000 ms old still plays and 120001 ms is too
    // old.
    if (pending.at.msecsTo(m_dependencies.clock.now()) > m_dependencies.staleAfter.count())
        return false;
    if (m_dependencies.isOnboarding())
        return false;
    // A Focus silences routine news only.
    const QuietDetecting& quiet = m_dependencies.quiet;
    return pending.isRoutine ? !quiet.isQuiet() : !quiet.isQuietIgnoringFocus();
}

void WozzleAnnouncer::speaking(std::optional<QUuid> chatID)
{
    if (m_onSpeaking)
        m_onSpeaking(std::move(chatID));
}

} // namespace velkin
