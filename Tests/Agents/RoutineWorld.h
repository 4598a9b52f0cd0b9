#pragma once

#include "Agents/FakeChatStore.h"
#include "Agents/RoutineScheduler.h"
#include "Agents/RoutineStore.h"
#include "Core/Routines/FileRoutineArchive.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeRoutineRunning.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

namespace velkin {

// A routine scheduler over a file archive in a temporary folder, a fake chat
// store and runner, in New York time on a virtual clock that starts on
// Monday 3 March 2025 at 7:00 AM. Signed in, online and past onboarding
// unless a test says otherwise.
class RoutineWorld {
public:
    RoutineWorld();
    ~RoutineWorld();

    // As after quitting and launching again: unfinished runs in the chats are
    // stopped, a new store loads the file and a new scheduler is told it
    // launched. Chats and runner carry over.
    void restart();

    // Local New York time of the given day of March 2025.
    static QDateTime march(int day, int hour, int minute = 0);
    static RoutineSchedule daily(int hour, int minute = 0);

    // Moves the virtual clock to `time` without running the tick loop.
    void setNow(const QDateTime& time);

    Routine stored(const QUuid& id) const { return *store->routine(id); }
    // A routine made through the scheduler; fails the test when refused.
    Routine create(const QUuid& chatID, const QString& title, const RoutineSchedule& schedule);

    static inline const QTimeZone zone { "America/New_York" };

    FakeClock clock { march(3, 7) };
    QTemporaryDir folder;
    FileRoutineArchive archive { folder.path() };
    FakeChatStore chats { clock };
    // Takes runs of existing agent chats by writing the run's line and a
    // waiting run record (which makes the agent busy); an end marks the
    // record finished.
    FakeRoutineRunning runner;
    std::optional<QString> accountKey = RoutineRules::accountKey(u"ada@example.com");
    bool isOnline = true;
    bool isPastOnboarding = true;
    // The zone of the calendar the scheduler is given.
    QTimeZone calendarZone = zone;
    std::unique_ptr<RoutineStore> store;
    std::unique_ptr<RoutineScheduler> scheduler;

private:
    void build();
    void keepRunsInChats();

    // The run record of each task.
    QHash<QString, QUuid> m_runMessages;
};

} // namespace velkin
