#pragma once

#include "Core/Routines/Routine.h"
#include "Core/Support/DataFile.h"

#include <QList>

namespace velkin {

// Where the routine store keeps its list. A list that cannot be read loads as
// empty; a failed save keeps the previous one and says why.
class RoutineArchiving {
public:
    virtual ~RoutineArchiving() = default;

    virtual QList<Routine> load() = 0;
    // Replaces the stored list.
    virtual DataFile::WriteResult save(const QList<Routine>& routines) = 0;
};

} // namespace velkin
