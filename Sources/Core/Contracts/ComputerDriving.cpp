#include "Core/Contracts/ComputerDriving.h"

namespace velkin {

QCoro::Task<void> ComputerDriving::endTask(ComputerActor)
{
    co_return;
}

QCoro::Task<std::optional<ComputerState>> ComputerDriving::state(QString app, std::optional<QString> window,
    ComputerActor actor, CancelToken cancel)
{
    return perform(ComputerAction { ComputerAction::Read { std::move(app), std::move(window) } }, std::move(actor),
        std::move(cancel));
}

} // namespace velkin
