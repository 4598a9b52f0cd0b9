#pragma once

#include "Agents/ComputerSessions.h"
#include "Agents/ComputerUseGate.h"
#include "Core/AppGuides/AppGuideMatcher.h"
#include "Core/Computer/ComputerCall.h"
#include "Core/Computer/ComputerReply.h"
#include "Core/Computer/ComputerTools.h"
#include "Core/Contracts/ComputerDriving.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/OneShot.h"

#include <QHash>
#include <QObject>
#include <QUuid>

#include <QCoro/QCoroTask>

namespace velkin {

// Serves the computer tools of background agents: finds the calling run by
// its token, reads the call, asks the computer-use gate, performs the action
// on the driver on behalf of the agent's chat, and answers in words (and a
// screenshot) for the model. Every action in flight is kept per run, so that
// closing the run's token answers it "Stopped." at once. Main thread only.
class ComputerCallHandler final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        const ComputerSessions& sessions;
        ComputerUseGate& gate;
        ComputerDriving& driver;
    };

    static constexpr QStringView denied
        = u"The user said no to computer use for this message. Finish without it and say what you couldn't do.";
    static constexpr QStringView failed = u"That didn't work. Try another way.";

    explicit ComputerCallHandler(Dependencies dependencies, QObject* parent = nullptr);

    // Never throws: every failure is an error reply.
    QCoro::Task<ComputerReply> handle(ComputerCall call);

    // The run's token was closed: its actions in flight answer "Stopped." now
    // and are cancelled (one that has not touched the app yet never will),
    // and the driver lets go of what it keeps for the agent.
    void cancelCalls(const ComputerSession& session);

private:
    struct InFlight {
        OneShot<ComputerReply> reply;
        CancelToken cancel;
    };

    QCoro::Task<std::optional<QString>> displayName(std::optional<QString> app);
    QCoro::Task<ComputerReply> run(ComputerTools::Call call, QString tool, QUuid chatID, CancelToken cancel);

    Dependencies m_dependencies;
    AppGuideMatcher m_guides;
    QHash<QUuid, QHash<QUuid, InFlight>> m_calls;
};

} // namespace velkin
