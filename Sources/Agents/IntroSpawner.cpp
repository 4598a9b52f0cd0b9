/*
 * Turns one spawn cue into a running, docked agent within a single coroutine. A cue whose name is
 * already taken is dropped first; then the agent is made, its task queued and its id recorded. The
 * dock steps come last, so an exit there leaves an agent that already has its work.
 */
#include "Agents/IntroSpawner.h"

#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

#include <QPointer>

namespace velkin {

namespace {

QString normalised(const QString& name)
{
    return Text::trimmedWhitespace(name).toLower();
}

} // namespace

QCoro::Task<void> IntroSpawner::spawn(IntroSpawn spawn)
{
    QPointer guard { this };
    const QString name = normalised(spawn.identity.name);
    for (const Chat& chat : m_dependencies.store.wozzles()) {
        if (normalised(chat.wozzle->name) == name) {
            qCInfo(Log::agents()).noquote() << "Intro spawn:" << spawn.identity.name << "exists; skipped";
            co_return;
        }
    }
    const QString task = spawn.firstTask(m_dependencies.fullName());
    const auto chatID = m_dependencies.runner.makeWozzle(spawn.identity);
    if (!chatID)
        co_return;
    // Queued before the flight: the agent may start while its face arrives.
    m_dependencies.runner.enqueue(task, {}, {}, *chatID, WozzleRunOrigin::Onboarding, true, {});
    m_spawned.append(*chatID);

    WozzleDockPresenting* dock = m_dependencies.dock;
    if (!dock) {
        m_dependencies.store.dock(*chatID);
        co_return;
    }
    // Marked before docking, so the refresh already finds the agent arriving.
    dock->setArriving(*chatID, true);
    m_dependencies.store.dock(*chatID);
    dock->refresh();
    if (const auto slot = dock->slotCenter(*chatID)) {
        co_await m_dependencies.overlay.flySpawn(spawn.triangleHex, *slot);
        // The spawner may be gone after the flight, so no member is touched then.
        if (!guard)
            co_return;
    }
    dock->setArriving(*chatID, false);
}

} // namespace velkin
