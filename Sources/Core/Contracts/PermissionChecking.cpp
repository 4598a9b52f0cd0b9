#include "Core/Contracts/PermissionChecking.h"

namespace velkin {

QCoro::Task<bool> PermissionChecking::hasAll()
{
    if (!hasScreenRecording())
        co_return false;
    const bool accessibility = co_await hasAccessibility();
    co_return accessibility && hasMicrophone();
}

} // namespace velkin
