#pragma once

#include "Core/Routines/Routine.h"

#include <QList>

namespace velkin {

// Where the routine store keeps its list. Neither operation reports an error:
// a list that cannot be read loads as empty, a failed save keeps the previous
// one.
class RoutineArchiving {
public:
    virtual ~RoutineArchiving() = default;

    virtual QList<Routine> load() = 0;
    // Replaces the stored list.
    virtual void save(const QList<Routine>& routines) = 0;
};

} // namespace velkin
