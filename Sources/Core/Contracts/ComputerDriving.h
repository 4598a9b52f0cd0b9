#pragma once

#include "Core/Computer/ComputerAction.h"
#include "Core/Computer/ComputerActor.h"
#include "Core/Computer/ComputerApp.h"
#include "Core/Computer/ComputerState.h"
#include "Core/Support/CancelToken.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// Computer use of the desktop's apps, for the voice assistant and the agents.
// Used from the main thread.
class ComputerDriving {
public:
    virtual ~ComputerDriving() = default;

    // The running apps; their window titles only when asked.
    virtual QCoro::Task<QList<ComputerApp>> apps(bool includingWindows) = 0;

    // Performs the action for the actor and gives the reading it leaves, or
    // nothing when the action gives none. Throws ComputerError, or
    // CancelledError when `cancel` was cancelled before the action touched
    // the app (also while it waited for another caller's action, or for the
    // user to stop typing).
    virtual QCoro::Task<std::optional<ComputerState>> perform(ComputerAction action, ComputerActor actor,
        CancelToken cancel) = 0;

    // The actor's task is over. Does nothing unless the driver keeps
    // something per task.
    virtual QCoro::Task<void> endTask(ComputerActor actor);

    // The running apps without their window titles.
    QCoro::Task<QList<ComputerApp>> apps() { return apps(false); }

    // Reads a window of an app (the driver chooses when `window` is absent).
    // Throws ComputerError or CancelledError.
    QCoro::Task<std::optional<ComputerState>> state(QString app, std::optional<QString> window, ComputerActor actor,
        CancelToken cancel);
};

} // namespace velkin
