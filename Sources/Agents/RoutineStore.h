#pragma once

#include "Core/Routines/Routine.h"
#include "Core/Routines/RoutineArchiving.h"
#include "Core/Support/SaveRetry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

// The one owner of every routine of every account, in the order they were
// added. Each change hands the whole list to the archive at once; without an
// archive the routines live in memory only, as they stay while saves fail
// (`saves()`). Enforces no limit: the scheduler checks those before it adds.
// Main thread only.
class RoutineStore final : public QObject {
    Q_OBJECT
public:
    explicit RoutineStore(RoutineArchiving* archive = nullptr, QObject* parent = nullptr);

    // Replaces the list with the archive's.
    void load();

    // Every change replaces the list: a loop that changes routines reads a
    // copy of it.
    const QList<Routine>& routines() const { return m_routines; }
    // How saving goes: failures, and saving again while they last.
    const SaveRetry& saves() const { return m_saves; }
    std::optional<Routine> routine(const QUuid& id) const;
    std::optional<Routine> routineRunning(const QString& taskID) const;
    // The chat's routines, newest `createdAt` first; equal times keep their order.
    QList<Routine> routines(const QUuid& chatID) const;

    void add(Routine routine);
    // Applies the change to the routine with that id; an unknown id changes
    // and writes nothing.
    void update(const QUuid& id, const std::function<void(Routine&)>& change);
    // Writes the list also when no routine had that id.
    void remove(const QUuid& id);
    // Every routine of the chat; writes also when it had none.
    void removeAll(const QUuid& chatID);
    void removeAll();

Q_SIGNALS:
    // The list changed; not sent when a change leaves it equal.
    void routinesChanged();

private:
    void replace(QList<Routine> routines, bool save);
    void save();

    RoutineArchiving* m_archive;
    QList<Routine> m_routines;
    SaveRetry m_saves;
};

} // namespace velkin
