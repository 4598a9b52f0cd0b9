#pragma once

#include "Core/Stores/ChatStore.h"
#include "Core/Contracts/AppActionGating.h"
#include "Core/Integrations/AppActionPermission.h"
#include "Core/Support/OneShot.h"
#include "Core/Wozzles/WozzleEvent.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// Where an agent's connected-app actions that change something wait for the
// user's yes: one question at a time on the run's card, the others of the
// run in line behind it, answered strictly in arrival order. Main thread only.
class AppActionGate final : public AppActionGating {
public:
    struct Dependencies {
        ChatStore& store;
        std::function<void(const WozzleEvent&)> onEvent;
    };

    explicit AppActionGate(Dependencies dependencies) : m_dependencies(std::move(dependencies)) { }

    // True when the user allows the action; false when they deny it, the run
    // ends first, or at once when the run is not at work.
    QCoro::Task<bool> ask(QUuid chatID, QUuid messageID, AppActionPermission request);

    void answer(const QUuid& chatID, bool allow) override;
    // The run ended: every waiting request gets no and the card's question goes.
    void release(const QUuid& messageID);

private:
    struct Waiter {
        AppActionPermission request;
        OneShot<bool> answer;
    };
    struct Line {
        QUuid chatID;
        QList<Waiter> waiters;
    };

    Dependencies m_dependencies;
    QHash<QUuid, Line> m_lines;
};

} // namespace velkin
