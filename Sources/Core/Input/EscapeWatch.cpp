#include "Core/Input/EscapeWatch.h"

#include "Core/Input/KeyCodes.h"

namespace velkin {

bool EscapeWatch::cancels(quint16 keyCode, qint64 sourcePID, qint64 ownPID) const
{
    return keyCode == KeyCodes::escape && isArmed && sourcePID != ownPID;
}

} // namespace velkin
