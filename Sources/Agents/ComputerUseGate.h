#pragma once

#include "Core/Stores/ChatStore.h"
#include "Core/Contracts/ComputerPermissionGating.h"
#include "Core/Support/OneShot.h"
#include "Core/Wozzles/WozzleEvent.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace velkin {

// Whether an agent run may use the computer: asked once per run, on the run's
// record, and held there. Calls that arrive while the question is open wait
// until the user answers, always-allow is switched on, or the run ends.
// Main thread only.
class ComputerUseGate final : public ComputerPermissionGating {
public:
    struct Dependencies {
        ChatStore& store;
        // The user's standing yes, read at every call.
        std::function<bool()> alwaysAllow;
        std::function<void(const WozzleEvent&)> onEvent;
    };

    explicit ComputerUseGate(Dependencies dependencies) : m_dependencies(std::move(dependencies)) { }

    // Whether the run on that message may go ahead; `app` is the display
    // name of the app it wants.
    QCoro::Task<bool> authorize(QUuid chatID, QUuid messageID, std::optional<QString> app);

    // The user's answer to the chat's open question.
    void answer(const QUuid& chatID, bool allow) override;
    void alwaysAllowTurnedOn();
    // The run ended: its waiting calls get no and its open question goes.
    void release(const QUuid& messageID);

private:
    struct Waiting {
        QUuid chatID;
        QList<OneShot<bool>> calls;
    };

    QCoro::Task<bool> wait(QUuid messageID, QUuid chatID);
    void resume(const QUuid& messageID, bool allow);

    Dependencies m_dependencies;
    QHash<QUuid, Waiting> m_waiters;
};

} // namespace velkin
