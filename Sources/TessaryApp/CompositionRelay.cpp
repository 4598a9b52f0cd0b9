// The application's end of the computer socket: the three call handlers, the
// dispatcher between them, the relay with its watchdog, and the driver's
// report of a missing permission.

#include "TessaryApp/Composition.h"

#include "Agents/AppActionGate.h"
#include "Agents/AppCallHandler.h"
#include "Agents/ComputerCallHandler.h"
#include "Agents/ComputerRelay.h"
#include "Agents/ComputerUseGate.h"
#include "Agents/RoutineCallHandler.h"
#include "Computer/ComputerDriver.h"
#include "Computer/SystemComputer.h"
#include "Connectors/AppActionRouter.h"
#include "Core/Integrations/AppActions.h"
#include "Core/Routines/RoutineTools.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "TessaryApp/StoreChats.h"

namespace velkin {

namespace {

// The driver sends the user back to the permissions at most this often.
constexpr qint64 permissionNudgeSeconds = 60;

} // namespace

QString Composition::computerSocketPath() const
{
    return m_environment.dataFolder + QStringLiteral("/computer.sock");
}

void Composition::startComputerRelay()
{
    m_computerCalls = std::make_unique<ComputerCallHandler>(
        ComputerCallHandler::Dependencies { m_computerSessions, computerGate(), computer().driver() });
    m_appCalls = std::make_unique<AppCallHandler>(
        AppCallHandler::Dependencies { m_computerSessions, appActionGate(), appActionRouter(), *m_appNames });
    m_routineCalls = std::make_unique<RoutineCallHandler>(RoutineCallHandler::Dependencies {
        [&sessions = m_computerSessions](const QString& token) { return sessions.session(token); }, *m_storeChats,
        routineScheduler() });

    // Picks the handler by the tool's prefix; the reply is the handler's own.
    auto dispatch = [root = QPointer(this)](ComputerCall call) -> QCoro::Task<ComputerReply> {
        if (!root)
            co_return ComputerReply::unreachable();
        if (call.tool.startsWith(RoutineTools::wirePrefix))
            co_return root->m_routineCalls->handle(call);
        if (call.tool.startsWith(AppActions::wirePrefix)) {
            auto handling = root->m_appCalls->handle(std::move(call));
            co_return co_await handling;
        }
        auto handling = root->m_computerCalls->handle(std::move(call));
        co_return co_await handling;
    };
    m_computerRelay = std::make_unique<ComputerRelay>(
        ComputerRelay::Dependencies { computerSocketPath(), std::move(dispatch), m_sleeper });
    try {
        m_computerRelay->start();
    } catch (const std::exception&) {
        qCCritical(Log::agents()).noquote()
            << QStringLiteral("The computer relay didn't start: %1").arg(errorText(std::current_exception()));
    }
    m_computerRelay->startWatchdog();
}

void Composition::stopComputerRelay()
{
    if (!m_computerRelay)
        return;
    m_computerRelay->stop();
    m_computerRelay.reset();
}

// However many actions find a permission missing, the user is sent back at
// most once a minute.
void Composition::computerNeedsPermission()
{
    const QDateTime now = m_clock.now();
    if (m_permissionNudgedAt && m_permissionNudgedAt->secsTo(now) < permissionNudgeSeconds)
        return;
    m_permissionNudgedAt = now;
    qCWarning(Log::agents()).noquote() << QStringLiteral("A computer action found a permission missing");
    reopenPermissionsIfNeeded();
}

} // namespace velkin
