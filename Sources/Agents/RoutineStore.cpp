#include "Agents/RoutineStore.h"

#include <algorithm>

namespace velkin {

RoutineStore::RoutineStore(RoutineArchiving* archive, QObject* parent)
    : QObject(parent)
    , m_archive(archive)
    , m_saves({ SavedData::Routines, [this] { save(); } })
{
}

void RoutineStore::load()
{
    replace(m_archive ? m_archive->load() : QList<Routine>(), false);
}

std::optional<Routine> RoutineStore::routine(const QUuid& id) const
{
    const auto found = std::find_if(
        m_routines.cbegin(), m_routines.cend(), [&](const Routine& routine) { return routine.id == id; });
    return found == m_routines.cend() ? std::nullopt : std::optional(*found);
}

std::optional<Routine> RoutineStore::routineRunning(const QString& taskID) const
{
    const auto found = std::find_if(m_routines.cbegin(), m_routines.cend(),
        [&](const Routine& routine) { return routine.runningTaskID == taskID; });
    return found == m_routines.cend() ? std::nullopt : std::optional(*found);
}

QList<Routine> RoutineStore::routines(const QUuid& chatID) const
{
    QList<Routine> result;
    std::copy_if(m_routines.cbegin(), m_routines.cend(), std::back_inserter(result),
        [&](const Routine& routine) { return routine.chatID == chatID; });
    std::stable_sort(result.begin(), result.end(),
        [](const Routine& a, const Routine& b) { return a.createdAt > b.createdAt; });
    return result;
}

void RoutineStore::add(Routine routine)
{
    QList<Routine> routines = m_routines;
    routines.append(std::move(routine));
    replace(std::move(routines), true);
}

void RoutineStore::update(const QUuid& id, const std::function<void(Routine&)>& change)
{
    QList<Routine> routines = m_routines;
    const auto found
        = std::find_if(routines.begin(), routines.end(), [&](const Routine& routine) { return routine.id == id; });
    if (found == routines.end())
        return;
    change(*found);
    replace(std::move(routines), true);
}

void RoutineStore::remove(const QUuid& id)
{
    QList<Routine> routines = m_routines;
    routines.removeIf([&](const Routine& routine) { return routine.id == id; });
    replace(std::move(routines), true);
}

void RoutineStore::removeAll(const QUuid& chatID)
{
    QList<Routine> routines = m_routines;
    routines.removeIf([&](const Routine& routine) { return routine.chatID == chatID; });
    replace(std::move(routines), true);
}

void RoutineStore::removeAll()
{
    replace({}, true);
}

void RoutineStore::replace(QList<Routine> routines, bool save)
{
    const bool changed = routines != m_routines;
    m_routines = std::move(routines);
    if (save)
        this->save();
    if (changed)
        Q_EMIT routinesChanged();
}

void RoutineStore::save()
{
    if (m_archive)
        m_saves.settle(m_archive->save(m_routines));
}

} // namespace velkin
