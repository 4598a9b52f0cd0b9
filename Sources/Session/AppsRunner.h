#pragma once

#include "Core/Contracts/AppActionServer.h"
#include "Core/Contracts/AppsRun.h"
#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Integrations/AppsHistory.h"
#include "Core/Integrations/AppsStep.h"
#include "Core/Integrations/PendingAppApproval.h"
#include "Core/Support/Sleeper.h"
#include "Session/ModelReply.h"
#include "Session/SpeechChain.h"

#include <QString>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

// Carries out one connected-apps run of a voice or typed turn: at each step
// the model reads the goal, the ready apps and what was done so far and
// answers with one command (find actions, run one, done, stuck), which the
// runner carries out through the app-action server. It stops when the model
// finishes or gives up, when an action needs the user's yes, when the step
// budget is spent, on errors and on cancellation. Made for one run and
// dropped after it. Main thread.
class AppsRunner {
public:
    struct Dependencies {
        AppActionServer& server;
        // Display names of app slugs.
        const AppNames& names;
        // Called once per step.
        std::function<std::shared_ptr<LanguageModelProvider>()> makeLanguageModelProvider;
        Sleeper& sleeper;
    };

    struct Config {
        // The longest wait for one model reply, streaming included.
        std::chrono::milliseconds stepTimeout { 15000 };
        // Model replies in one run; below 1 counts as 1.
        int maximumSteps = 8;
    };

    AppsRunner(AppsRun run, Dependencies dependencies, Config config);

    // Never throws. The ending line has been said when this returns; a run
    // that waits for the user's yes has shown its card first and hands the
    // waiting action back. A cancelled run says nothing more.
    QCoro::Task<AppsRunResult> run();

private:
    using Outcome = AppsRunResult::Outcome;

    struct Ending {
        Outcome outcome;
        std::optional<QString> line;
    };
    // Nothing while the loop goes on.
    using Step = std::optional<Ending>;

    QCoro::Task<Ending> begin();
    QCoro::Task<Ending> steps();
    QCoro::Task<ModelReply::StepReply> ask();
    QCoro::Task<Step> find(AppsCommand::Find command);
    QCoro::Task<Step> perform(QString action, JSONValue::Object arguments, std::optional<QString> account,
        bool approved);
    Step handle(const AppActionOutcome& outcome, const QString& action, const JSONValue::Object& arguments,
        const std::optional<QString>& account);
    Step serverFailure(std::exception_ptr failure, QStringView note);

    bool isCancelled() const { return m_run.cancel.isCancelled(); }
    void showApp(const QString& slug);
    // The note that an app cannot be used, with the way out for the model.
    void noteUnusable(const QString& text);
    Ending stuck(QStringView reason) const;
    Ending budgetSpent() const;

    AppsRun m_run;
    Dependencies m_dependencies;
    Config m_config;
    AppsHistory m_history;
    std::optional<QString> m_appName;
    // Failed server calls since the last answered search or action result.
    int m_unreachableCount = 0;
    std::optional<PendingAppApproval> m_waiting;
    SpeechChain m_speech;
};

} // namespace velkin
