#pragma once

#include "Core/Act/ActCommand.h"
#include "Core/Act/ActGeometry.h"
#include "Core/Act/ActHistory.h"
#include "Core/Act/ActTarget.h"
#include "Core/AppGuides/AppGuideMatcher.h"
#include "Core/Computer/ComputerError.h"
#include "Core/Computer/ComputerState.h"
#include "Core/Contracts/ActRun.h"
#include "Core/Contracts/ComputerDriving.h"
#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Contracts/OverlayControlling.h"
#include "Core/Support/Sleeper.h"
#include "Session/ModelReply.h"
#include "Session/SpeechChain.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace velkin {

// Carries out one acting run of a voice or typed turn: reads the target
// app's window, asks the model for exactly one command per step, flies the
// companion to where it is about to act, performs the action as the voice
// assistant and records what happened, until the model finishes, gives up
// or asks to confirm, the step budget is spent, or the turn is cancelled.
// Made for one run and dropped after it. Main thread.
class ActRunner {
public:
    struct Dependencies {
        ComputerDriving& driver;
        OverlayControlling& overlay;
        // Called once per step.
        std::function<std::shared_ptr<LanguageModelProvider>()> makeLanguageModelProvider;
        const AppGuideMatcher& guides;
        Sleeper& sleeper;
    };

    struct Config {
        // The longest wait for one model reply, streaming included.
        std::chrono::milliseconds stepTimeout { 15000 };
        // Model replies in one run; below 1 counts as 1.
        int maximumSteps = 20;
        // The longest wait for the companion to land before acting.
        std::chrono::milliseconds flightWait { 400 };
    };

    ActRunner(ActRun run, Dependencies dependencies, Config config);

    // Never throws. The ending line has been said when this returns; a
    // cancelled run says and shows nothing more and leaves the companion
    // where it is. The driver's task is ended unless the run ends asking to
    // confirm.
    QCoro::Task<ActRunResult> run();

private:
    using Outcome = ActRunResult::Outcome;

    struct Ending {
        Outcome outcome;
        std::optional<QString> line;
    };

    // What reading the window came to: an ending, and whether it failed.
    struct WindowRead {
        std::optional<Ending> ending;
        bool failed = false;
    };

    // What one action came to.
    struct ActDone { };
    struct ActCancelled { };
    using ActResult = std::variant<ActDone, ActCancelled, ComputerError>;

    QCoro::Task<Ending> steps();
    QCoro::Task<WindowRead> readWindow(bool failedBefore);
    QCoro::Task<ModelReply::StepReply> ask();
    QCoro::Task<ActResult> act(ActCommand command);
    QCoro::Task<void> fly(const ActCommand& command, const std::optional<ComputerElement>& element);
    std::optional<ComputerElement> element(const ActCommand& command) const;

    bool isCancelled() const { return m_run.cancel.isCancelled(); }
    // The app last reported, else the target's name.
    std::optional<QString> currentApp() const;
    // The target's bundle identifier, else its name.
    std::optional<QString> targetQuery() const;
    void readingChanged(std::optional<ComputerState> reading);
    Ending stuck(QStringView reason) const;

    ActRun m_run;
    Dependencies m_dependencies;
    Config m_config;
    std::optional<ActTarget> m_target;
    std::optional<QString> m_appName;
    std::optional<ComputerState> m_reading;
    ActHistory m_history;
    SpeechChain m_speech;
};

} // namespace velkin
