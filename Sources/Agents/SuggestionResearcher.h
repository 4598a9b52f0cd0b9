#pragma once

#include "Core/Contracts/AppActionServer.h"
#include "Core/Contracts/SuggestionResearching.h"
#include "Core/Contracts/SuggestionServer.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"

#include <chrono>
#include <exception>
#include <memory>
#include <variant>

namespace velkin {

// Carries out the read-only research the server plans before it writes the
// day's suggestion cards: asks the server for the next step with every step
// done so far, searches or runs app actions without the user's yes (so that
// anything that would change something is refused), and ends with the
// findings of the server's last step. Bounded in server calls, in total time
// and in time per app call; one failure is forgiven, a second ends it with
// no findings. Main thread only.
class SuggestionResearcher final : public SuggestionResearching {
public:
    struct Config {
        // Step requests at most.
        int maximumCalls = 10;
        // No new step is asked for once this much time has gone by.
        std::chrono::milliseconds budget = std::chrono::seconds(90);
        // An app call that takes longer is recorded as late and left running.
        std::chrono::milliseconds callLimit = std::chrono::seconds(20);
    };

    struct Dependencies {
        std::shared_ptr<SuggestionServer> server;
        // Outlives the researcher and every late call.
        AppActionServer& actions;
        // Names of apps in the results, as agents read them.
        const AppNames& appNames;
        const Clock& clock;
        Sleeper& sleeper;
    };

    SuggestionResearcher(Dependencies dependencies, Config config);

    QCoro::Task<QList<ResearchFinding>> research(QList<ConnectedApps::App> apps, QList<WozzleRosterEntry> wozzles,
        QDateTime localTime, QTimeZone timeZone, std::function<bool()> keepGoing) override;

private:
    // What one carried-out step gives the research.
    struct Failure { };
    struct Stop { };
    using Heard = std::variant<QString, Failure, Stop>;

    // The app call's answer within the per-call limit, else what the
    // research hears instead: the late note, or what the call's error means.
    template<typename Answer, typename Call>
    QCoro::Task<std::variant<Answer, Heard>> within(Call call);
    QCoro::Task<Heard> find(ResearchStep::Find step);
    QCoro::Task<Heard> run(ResearchStep::Run step);
    static Heard heard(std::exception_ptr error);

    Dependencies m_dependencies;
    Config m_config;
};

} // namespace velkin
