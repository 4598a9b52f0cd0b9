#pragma once

#include "Core/Contracts/ComputerDriving.h"

#include <QList>

#include <exception>
#include <functional>

namespace velkin {

// Lists `runningApps` (with their window titles only when asked) and answers
// each action through `respond`, which may throw a ComputerError. An action
// whose cancel is already cancelled is not performed: it throws
// CancelledError, as the driver does. Keeps the driver's own `endTask`,
// which does nothing.
class FakeComputerDriving final : public ComputerDriving {
public:
    struct Performed {
        ComputerAction action;
        ComputerActor actor;
        bool operator==(const Performed&) const = default;
    };

    QList<ComputerApp> runningApps;
    // Absent answers every action with no reading.
    std::function<std::optional<ComputerState>(const ComputerAction&, const ComputerActor&)> respond;
    QList<Performed> performed;
    // The cancel each perform call was given, in call order.
    QList<CancelToken> cancels;
    QList<bool> appRequests;

    using ComputerDriving::apps;

    QCoro::Task<QList<ComputerApp>> apps(bool includingWindows) override;
    QCoro::Task<std::optional<ComputerState>> perform(ComputerAction action, ComputerActor actor,
        CancelToken cancel) override;
};

} // namespace velkin
