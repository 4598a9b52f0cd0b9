#include "Core/Computer/ComputerState.h"

namespace velkin {

ComputerState ComputerState::noting(const QString& line) const
{
    ComputerState result = *this;
    if (!result.note)
        result.note = line;
    return result;
}

} // namespace velkin
