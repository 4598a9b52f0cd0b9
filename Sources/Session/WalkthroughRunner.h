#pragma once

#include "Core/Contracts/ClickMonitoring.h"
#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Contracts/OverlayControlling.h"
#include "Core/Contracts/ScreenCapturing.h"
#include "Core/Contracts/WalkthroughRunning.h"
#include "Core/Support/Sleeper.h"
#include "Core/Walkthrough/WalkthroughVerdict.h"
#include "Session/ClickReader.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace velkin {

// Guides the user through a task one click at a time: for each step it
// circles the target, flies the companion beside it and says what to do,
// waits for the user's next click anywhere, lets the screen settle,
// captures every display and asks the model whether the step is now done.
// It never judges a click itself. Made for one run. Main thread.
class WalkthroughRunner final : public WalkthroughRunning {
public:
    struct Dependencies {
        OverlayControlling& overlay;
        ScreenCapturing& screenCapture;
        // Absent where clicks cannot be watched: every wait for a click then
        // lasts the idle time.
        ClickMonitoring* clickMonitor = nullptr;
        // Called once per progress check.
        std::function<std::shared_ptr<LanguageModelProvider>()> makeLanguageModelProvider;
        Sleeper& sleeper;
    };

    struct Config {
        // From the click to the capture, for menus and dialogs to open.
        std::chrono::milliseconds settle { 600 };
        // The longest wait for a click.
        std::chrono::milliseconds idle { 90000 };
        // The time limit of one progress check.
        std::chrono::milliseconds verifyTimeout { 15000 };
        // Not-done verdicts after a click that end the walkthrough on one step.
        int maximumFailuresPerStep = 3;
    };

    WalkthroughRunner(WalkthroughStart start, WalkthroughCallbacks callbacks, Dependencies dependencies, Config config);

    // Whatever the outcome, the drawings are cleared, the companion goes home
    // and the click monitor is stopped.
    QCoro::Task<WalkthroughOutcome> run(CancelToken cancel) override;

    // Also while the run waits.
    std::optional<PausedWalkthrough> paused(const QDateTime& at, const std::optional<QUuid>& chatID) const override;

private:
    QCoro::Task<WalkthroughOutcome> runSteps();
    QCoro::Task<std::variant<WalkthroughVerdict, WalkthroughOutcome>> check(std::optional<QPointF> click);
    // One progress check of the step; without a click, where its target is.
    QCoro::Task<WalkthroughVerdict> verify(qsizetype stepIndex, std::optional<QPointF> click);
    QCoro::Task<void> present(WalkthroughStep step, bool speakInstruction);
    QCoro::Task<std::optional<QPointF>> awaitClick();
    QCoro::Task<void> say(QString line);
    // Says the line and gives up for the reason.
    QCoro::Task<WalkthroughOutcome> abandon(QStringView line, QString reason);

    bool isCancelled() const { return m_cancel.isCancelled(); }
    const WalkthroughStep& current() const { return m_steps[m_stepIndex]; }

    WalkthroughCallbacks m_callbacks;
    Dependencies m_dependencies;
    Config m_config;
    QString m_goal;
    // The turn whose purpose every check carries.
    QString m_turnID;
    QDateTime m_plannedAt;
    // The next check opens the turn instead of following it up.
    bool m_opensTurn = false;
    // With every fresh target, label and screen copied in.
    QList<WalkthroughStep> m_steps;
    // The screenshots the steps' coordinates refer to.
    QList<DisplayCapture> m_captures;
    QStringList m_earlierDone;
    qsizetype m_stepIndex = 0;
    // The next step to present is first located in the stored screenshots.
    bool m_locatesFirst = false;
    // While the run watches clicks; a wait that lost its race keeps it to
    // its end.
    std::shared_ptr<ClickReader> m_clicks;
    CancelToken m_cancel;
};

} // namespace velkin
