#include "Session/WalkthroughRunner.h"

#include "Core/Annotations/AnnotationBuilder.h"
#include "Core/Conversation/ChatPurpose.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Race.h"
#include "Core/Support/SharedTask.h"
#include "Core/Walkthrough/WalkthroughCopy.h"
#include "Core/Walkthrough/WalkthroughVerifyPromptBuilder.h"
#include "Session/LinkedWake.h"
#include "Session/ModelReply.h"

#include <algorithm>

namespace velkin {

namespace {

using Kind = WalkthroughOutcome::Kind;

bool isUnknown(const WalkthroughStep& step)
{
    return std::holds_alternative<StepTarget::Unknown>(step.target.value);
}

} // namespace

WalkthroughRunner::WalkthroughRunner(WalkthroughStart start, WalkthroughCallbacks callbacks,
    Dependencies dependencies, Config config)
    : m_callbacks(std::move(callbacks))
    , m_dependencies(std::move(dependencies))
    , m_config(config)
{
    if (auto* planned = std::get_if<WalkthroughStart::Planned>(&start.value)) {
        m_goal = std::move(planned->goal);
        m_turnID = std::move(planned->turnID);
        m_plannedAt = planned->plannedAt;
        m_steps = std::move(planned->plan.steps);
        m_captures = std::move(planned->initialCaptures);
        m_earlierDone = std::move(planned->earlierDone);
        return;
    }
    // A resume first finds the current step in the new screenshots, and
    // opens a turn of its own when the old one is too old to follow up.
    auto& resumed = std::get<WalkthroughStart::Resumed>(start.value);
    const PausedWalkthrough& paused = resumed.paused;
    m_goal = paused.goal;
    m_turnID = resumed.newTurnAt ? ChatPurpose::newID() : paused.turnID;
    m_plannedAt = resumed.newTurnAt.value_or(paused.plannedAt);
    m_opensTurn = resumed.newTurnAt.has_value();
    m_steps = paused.steps;
    m_captures = std::move(resumed.initialCaptures);
    m_earlierDone = paused.earlierDone;
    m_stepIndex = paused.stepIndex;
    m_locatesFirst = true;
}

QCoro::Task<WalkthroughOutcome> WalkthroughRunner::run(CancelToken cancel)
{
    m_cancel = std::move(cancel);
    ClickMonitoring* monitor = m_dependencies.clickMonitor;
    if (monitor && monitor->start()) {
        m_clicks = std::make_shared<ClickReader>(monitor->clicks());
    } else {
        qCCritical(Log::session())
            << "Walkthrough: click monitor unavailable; the walkthrough will end at the idle timeout";
    }
    auto stepping = runSteps();
    const WalkthroughOutcome outcome = co_await stepping;
    // Stopping ends the stream, and with it any read still waiting.
    if (monitor)
        monitor->stop();
    m_clicks.reset();
    m_dependencies.overlay.clearAnnotations();
    auto returning = m_dependencies.overlay.returnHome();
    co_await returning;
    qCInfo(Log::session()).noquote() << QStringLiteral("Walkthrough ended: %1").arg(outcome.toString());
    co_return outcome;
}

std::optional<PausedWalkthrough> WalkthroughRunner::paused(const QDateTime& at,
    const std::optional<QUuid>& chatID) const
{
    if (m_stepIndex >= m_steps.size())
        return std::nullopt;
    return PausedWalkthrough(m_goal, m_steps, int(m_stepIndex), m_earlierDone, m_turnID, chatID, at, m_plannedAt);
}

// Nothing is retried: every way the walkthrough stops early but a cancel
// says a line that asks the user to say continue.
QCoro::Task<WalkthroughOutcome> WalkthroughRunner::runSteps()
{
    const WalkthroughOutcome cancelled { Kind::Cancelled, {} };
    // Not-done verdicts after a click on the current step.
    int failures = 0;
    for (;;) {
        if (m_stepIndex >= m_steps.size()) {
            auto saying = say(WalkthroughCopy::finishedLine.toString());
            co_await saying;
            co_return WalkthroughOutcome { Kind::Finished, {} };
        }
        if (isCancelled())
            co_return cancelled;
        m_callbacks.onStepChanged(current().number);

        if (isUnknown(current()) || m_locatesFirst) {
            m_locatesFirst = false;
            auto locating = check(std::nullopt);
            const auto located = co_await locating;
            if (const auto* ended = std::get_if<WalkthroughOutcome>(&located))
                co_return *ended;
            const auto& verdict = std::get<WalkthroughVerdict>(located);
            if (verdict.done) {
                ++m_stepIndex;
                failures = 0;
                // Without fresh coordinates for it, the next step is located
                // before it is shown.
                if (m_stepIndex < m_steps.size()) {
                    const int next = current().number;
                    m_locatesFirst = std::none_of(verdict.freshSteps.begin(), verdict.freshSteps.end(),
                        [next](const WalkthroughStep& fresh) { return fresh.number == next; });
                }
                continue;
            }
            if (isUnknown(current())) {
                auto abandoning = abandon(WalkthroughCopy::lostTrackLine, QStringLiteral("target still unknown"));
                co_return co_await abandoning;
            }
        }

        auto presenting = present(current(), failures == 0);
        co_await presenting;
        if (isCancelled())
            co_return cancelled;
        auto waiting = awaitClick();
        const std::optional<QPointF> click = co_await waiting;
        if (!click) {
            if (isCancelled())
                co_return cancelled;
            auto abandoning = abandon(WalkthroughCopy::pausedLine, QStringLiteral("idle"));
            co_return co_await abandoning;
        }
        auto settling = m_dependencies.sleeper.sleep(m_config.settle, m_cancel);
        co_await settling;
        if (isCancelled())
            co_return cancelled;

        auto checking = check(click);
        const auto checked = co_await checking;
        if (const auto* ended = std::get_if<WalkthroughOutcome>(&checked))
            co_return *ended;
        const auto& verdict = std::get<WalkthroughVerdict>(checked);
        if (verdict.sentence) {
            auto saying = say(*verdict.sentence);
            co_await saying;
        }
        if (verdict.done) {
            ++m_stepIndex;
            failures = 0;
            continue;
        }
        if (++failures >= m_config.maximumFailuresPerStep) {
            auto abandoning = abandon(WalkthroughCopy::stopHereLine,
                QStringLiteral("too many failures on step %1").arg(current().number));
            co_return co_await abandoning;
        }
    }
}

// A progress check of the current step: after a click, on fresh
// screenshots; without one, a locate in the stored ones. Fresh coordinates
// are copied in, and a hand-over to the user ends the walkthrough. A
// locate's own sentence is said only then.
QCoro::Task<std::variant<WalkthroughVerdict, WalkthroughOutcome>> WalkthroughRunner::check(
    std::optional<QPointF> click)
{
    std::optional<WalkthroughVerdict> verdict;
    std::exception_ptr failure;
    try {
        if (click) {
            auto capturing = m_dependencies.screenCapture.captureAllDisplays();
            m_captures = co_await capturing;
        }
        auto verifying = verify(m_stepIndex, click);
        verdict = co_await verifying;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isCancelled())
        co_return WalkthroughOutcome { Kind::Cancelled, {} };
    if (failure) {
        const QString reason = (click ? QStringLiteral("verify failed: ") : QStringLiteral("locate failed: "))
            + errorText(failure);
        auto abandoning = abandon(WalkthroughCopy::lostTrackLine, reason);
        co_return co_await abandoning;
    }
    verdict->applyTo(m_steps);
    if (verdict->manual) {
        auto saying = say(verdict->sentence.value_or(WalkthroughCopy::manualLine.toString()));
        co_await saying;
        co_return WalkthroughOutcome { Kind::HandedOver, {} };
    }
    co_return *verdict;
}

// Sends every stored screenshot, with the click placed in them when it
// landed on a captured display.
QCoro::Task<WalkthroughVerdict> WalkthroughRunner::verify(qsizetype stepIndex, std::optional<QPointF> click)
{
    const auto placed = click ? WalkthroughClick::place(*click, m_captures) : std::nullopt;
    QList<LabeledImage> images;
    for (const DisplayCapture& capture : m_captures)
        images.append(capture.image);
    LanguageModelRequest request {
        .systemPrompt = WalkthroughVerifyPromptBuilder::systemPrompt(),
        .history = {},
        .images = images,
        .userText = WalkthroughVerifyPromptBuilder::userMessage(m_goal, m_steps, m_steps[stepIndex].number, placed,
            m_earlierDone),
        .purpose = m_opensTurn ? ChatPurpose::turn(m_turnID) : ChatPurpose::followUp(m_turnID),
    };
    // Also when the check then fails.
    m_opensTurn = false;
    auto replying = ModelReply::collect(m_dependencies.makeLanguageModelProvider(), std::move(request),
        m_dependencies.sleeper, m_config.verifyTimeout, m_cancel);
    const QString reply = co_await replying;
    co_return WalkthroughVerdict::read(reply);
}

// The ring appears first and the companion sets off at once; the
// instruction is heard during the flight, and both are over before the
// wait for a click begins.
QCoro::Task<void> WalkthroughRunner::present(WalkthroughStep step, bool speakInstruction)
{
    const auto* known = std::get_if<StepTarget::Known>(&step.target.value);
    const auto capture = known ? CoordinateMapper::targetCapture(step.screenIndex, m_captures) : std::nullopt;
    // A capture without usable sizes gives no place to point at.
    if (!capture || !CoordinateMapper::isUsable(*capture)) {
        if (speakInstruction) {
            auto saying = say(step.instruction);
            co_await saying;
        }
        co_return;
    }
    OverlayControlling& overlay = m_dependencies.overlay;
    if (const auto ring = AnnotationBuilder::targetAnnotation(known->x, known->y, step.label, *capture))
        overlay.showAnnotations({ *ring });
    const QPointF global = CoordinateMapper::globalPoint(known->x, known->y, *capture);
    const auto flight = SharedTask<void>::start(
        [overlay = &overlay, global, displayID = capture->displayID, label = step.label] {
            return overlay->flyToAndPoint(global, displayID, label);
        });
    if (speakInstruction) {
        auto saying = say(step.instruction);
        co_await saying;
    }
    co_await flight;
}

// Any click ends the wait, wherever it lands. A wait that ends without one
// ends the walkthrough, so the read it leaves waiting is never followed by
// another.
QCoro::Task<std::optional<QPointF>> WalkthroughRunner::awaitClick()
{
    const LinkedWake wake(m_cancel);
    auto idle = [&sleeper = m_dependencies.sleeper, limit = m_config.idle,
                    stop = wake.token()]() -> QCoro::Task<std::optional<QPointF>> {
        co_await sleeper.sleep(limit, stop);
        co_return std::nullopt;
    };
    if (!m_clicks) {
        auto sleeping = idle();
        co_return co_await sleeping;
    }
    auto click = [clicks = m_clicks] { return clicks->next(); };
    auto race = Race::first(std::move(click), std::move(idle));
    co_return co_await race;
}

QCoro::Task<void> WalkthroughRunner::say(QString line)
{
    auto saying = m_callbacks.speak(std::move(line));
    co_await saying;
}

QCoro::Task<WalkthroughOutcome> WalkthroughRunner::abandon(QStringView line, QString reason)
{
    auto saying = say(line.toString());
    co_await saying;
    co_return WalkthroughOutcome { Kind::Abandoned, std::move(reason) };
}

} // namespace velkin
