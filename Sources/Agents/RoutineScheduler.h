#pragma once

#include "Agents/RoutineStore.h"
#include "Core/Contracts/RoutineActing.h"
#include "Core/Contracts/RoutineChats.h"
#include "Core/Contracts/RoutineRunning.h"
#include "Core/Routines/RoutineChangeError.h"
#include "Core/Routines/RoutineRules.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <variant>

namespace velkin {

// The run-time owner of routines: starts the due ones through the agent
// runner, takes their ends back and moves them on with the routine rules,
// tells the agent's chat when a run waits for the internet or a routine was
// paused after failures, follows sleep, wake, the network and the time zone,
// and makes, changes and describes routines for agents and the profile page.
// Every routine lives in the store; every change goes through it. Only the
// signed-in account's routines are listed, counted, changed and started.
// Main thread only.
class RoutineScheduler final : public QObject, public RoutineActing {
    Q_OBJECT
public:
    struct Dependencies {
        RoutineStore& store;
        RoutineChats& chats;
        RoutineRunning& runner;
        // The key of the signed-in account; nothing while nobody is signed
        // in, no address is known or the account is being deleted.
        std::function<std::optional<QString>()> accountKey;
        // False while a first-run flow or a tour is in progress.
        std::function<bool()> isPastOnboarding;
        std::function<bool()> isOnline;
        const Clock& clock;
        // Paces the tick loop.
        Sleeper& sleeper;
        std::function<bool()> uses24Hour = [] { return RoutineRules::systemUses24Hour(QLocale::system()); };
        std::function<Calendar()> calendar = &Calendar::system;
    };

    // A change's result: the routine as stored, or why it was refused.
    using Change = std::variant<Routine, RoutineChangeError>;

    // Installs the run-end callback in the runner.
    explicit RoutineScheduler(Dependencies dependencies, QObject* parent = nullptr);
    ~RoutineScheduler() override;

    // Ticks every `RoutineRules::tickSeconds` from now on; once.
    void startTicking();

    // At start-up, once the store has loaded: no routine is running any more.
    void launched();
    // Starts the due routines of free agents.
    void tick();
    void wozzleRunEnded() { tick(); }
    void willSleep();
    void didWake();
    // Lifts every offline hold, then ticks.
    void networkCameBack();
    // Moves clock-time routines that are not yet due to the new zone's clock.
    void timeZoneChanged();
    // Pauses the chat's active routines.
    void wozzleArchived(const QUuid& chatID);
    // Deletes the chat's routines, of every account.
    void wozzleDeleted(const QUuid& chatID);

    QList<Routine> visibleRoutines(const QUuid& chatID) const override;
    // The signed-in account's routine with that id, in that chat when given.
    std::optional<Routine> routine(const QUuid& id, const std::optional<QUuid>& chatID = std::nullopt) const;

    // Title and task are stored as given; the first run is strictly later
    // than now.
    Change create(const QUuid& chatID, const QString& title, const QString& task, const RoutineSchedule& schedule);
    // Absent arguments leave their part alone.
    Change update(const QUuid& id, const std::optional<QString>& title, const std::optional<QString>& task,
        const std::optional<RoutineSchedule>& schedule, std::optional<bool> paused);
    void pause(const QUuid& id) override;
    void resume(const QUuid& id) override;
    void remove(const QUuid& id) override;
    // Starts the routine at the next tick, which follows at once.
    void runNow(const QUuid& id) override;
    bool accept(const WozzleRoutineSuggestion& suggestion, const QUuid& chatID) override;

    // The model-facing list of the agent's routines.
    QString list(const QUuid& chatID) const;
    QString status(const Routine& routine) const override;
    QString describe(const RoutineSchedule& schedule) const override;
    // When a next or first run happens; "when it's resumed" for none.
    QString when(const std::optional<QDateTime>& date) const;
    // One note per routine of the agent, for the model's roster.
    QStringList rosterNotes(const QUuid& chatID) const;

private:
    struct RunEnd {
        QString taskID;
        RoutineRunEnd end;
    };

    void startRun(const QUuid& id);
    void ended(const QString& taskID, RoutineRunEnd end);
    void markWaiting(const QUuid& id);
    void clearWaitingLine(const Routine& routine);
    void announcePause(const Routine& before, const std::optional<Routine>& after);
    // The pause and resume steps of an update, reading the stored routine afresh.
    void applyPause(const Routine& before);
    void applyResume(const Routine& before, const QDateTime& now);
    QString wozzleName(const QUuid& chatID, const QString& fallback) const;
    QDateTime now() const { return m_dependencies.clock.now(); }

    Dependencies m_dependencies;
    std::optional<QDateTime> m_wokeAt;
    bool m_isAsleep = false;
    bool m_isTicking = false;
    CancelToken m_stopTicking;
    // Run ends the runner reports while it is still handing over the task id.
    bool m_isStarting = false;
    QList<RunEnd> m_earlyEnds;
};

} // namespace velkin
