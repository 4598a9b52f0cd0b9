#include "Core/Wozzles/MicrophoneUse.h"

#include <algorithm>

namespace velkin::MicrophoneUse {

bool anotherAppIsCapturing(const QList<Process>& processes, qint32 ownPID)
{
    return std::any_of(processes.cbegin(), processes.cend(),
        [ownPID](const Process& process) { return process.pid != ownPID && process.isRunningInput; });
}

} // namespace velkin::MicrophoneUse
