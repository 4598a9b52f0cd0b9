// The routine scheduler, which the agent runner, the relay's routine tools
// and the session's resume steps reach.

#include "TessaryApp/Composition.h"

#include "Agents/RoutineScheduler.h"
#include "Agents/WozzleRunner.h"
#include "Core/Memory/MemoryRules.h"
#include "Core/Settings/AppSettings.h"
#include "TessaryApp/StoreChats.h"

#include <QNetworkInformation>

namespace velkin {

namespace {

// Online unless the system's network information says otherwise, also when
// it has none to give.
bool isOnline()
{
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation* information = loaded ? QNetworkInformation::instance() : nullptr;
    return !information || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

RoutineScheduler& Composition::routineScheduler()
{
    if (!m_routineScheduler) {
        const QPointer root(this);
        m_routineScheduler = std::make_unique<RoutineScheduler>(RoutineScheduler::Dependencies {
            .store = *m_routineStore,
            .chats = *m_storeChats,
            .runner = wozzleRunner(),
            .accountKey = [root] { return root ? root->routineAccountKey() : std::nullopt; },
            // No onboarding flow exists yet that could be running.
            .isPastOnboarding = [] { return true; },
            .isOnline = isOnline,
            .clock = m_clock,
            .sleeper = m_sleeper,
        });
    }
    return *m_routineScheduler;
}

// The key stored with each routine: whose account made it.
std::optional<QString> Composition::routineAccountKey() const
{
    const std::optional<QString> email = m_environment.settings.accountEmail();
    if (!isSignedIn() || !email)
        return std::nullopt;
    return MemoryRules::fingerprint(email->toLower());
}

} // namespace velkin
