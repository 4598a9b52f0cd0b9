// The routine scheduler, which the agent runner, the relay's routine tools
// and the session's resume steps reach, and what drives it: its tick, the
// network coming back, the computer sleeping and waking, and the time zone
// changing; and the vault's check when a volume is mounted.

#include "TessaryApp/Composition.h"

#include "Agents/AppsReadiness.h"
#include "Agents/RoutineScheduler.h"
#include "Agents/WozzleRunner.h"
#include "Connectors/CustomConnectorHub.h"
#include "Core/Memory/MemoryRules.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Platform/MountWatch.h"
#include "Platform/NetworkWatch.h"
#include "Platform/SleepWatch.h"
#include "Platform/TimeZoneWatch.h"
#include "TessaryApp/StoreChats.h"

namespace velkin {

RoutineScheduler& Composition::routineScheduler()
{
    if (!m_routineScheduler) {
        const QPointer root(this);
        m_routineScheduler = std::make_shared<RoutineScheduler>(RoutineScheduler::Dependencies {
            .store = *m_routineStore,
            .chats = *m_storeChats,
            .runner = wozzleRunner(),
            .accountKey = [root] { return root ? root->routineAccountKey() : std::nullopt; },
            .isPastOnboarding = [root] { return root && !root->isOnboarding(); },
            .isOnline = [watch = m_networkWatch.get()] { return watch->isOnline(); },
            .clock = m_clock,
            .sleeper = m_sleeper,
        });
    }
    return *m_routineScheduler;
}

void Composition::startRoutines()
{
    const QPointer root(this);
    m_networkWatch->setOnChange([root](bool online) {
        if (!root || !online)
            return;
        root->appsReadiness().settle();
        root->routineScheduler().networkCameBack();
    });
    m_networkWatch->start();
    routineScheduler().startTicking();
    m_sleepWatch->addCallbacks({
        .willSleep =
            [root] {
                if (!root)
                    return;
                root->routineScheduler().willSleep();
                root->turnAlwaysOnOff(std::nullopt);
            },
        .didWake =
            [root] {
                if (!root)
                    return;
                root->routineScheduler().didWake();
                root->appsReadiness().wake([root] { return root && root->m_networkWatch->isOnline(); });
            },
    });
    m_sleepWatch->start();
    m_timeZoneWatch->setOnChange([root] {
        if (root)
            root->routineScheduler().timeZoneChanged();
    });
    m_timeZoneWatch->start();
    // A vault on a disk plugged in after start-up comes back within reach.
    m_mountWatch->setOnMount([root] {
        if (root)
            detach(root->connectorHub().checkObsidian(), root, Log::agents());
    });
    m_mountWatch->start();
}

// The key stored with each routine: whose account made it.
std::optional<QString> Composition::routineAccountKey() const
{
    const std::optional<QString> email = m_environment.settings.accountEmail();
    if (!isSignedIn() || m_isDeletingAccount || !email)
        return std::nullopt;
    return MemoryRules::fingerprint(email->toLower());
}

} // namespace velkin
