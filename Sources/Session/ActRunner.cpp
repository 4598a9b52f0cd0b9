/*
 * Pursues one goal in the user's apps by repeating a cycle: read the target's window, ask the
 * model for one step, parse it and carry it out. run() frames the loop in steps() with the acting
 * display, the end of the driver's task, the overlay's return and the closing line. The cycle's
 * memory is m_target, m_appName, m_reading and m_history: an empty m_reading makes the next pass
 * read the window, and the history tells the model what was done or went wrong. Cancellation is
 * checked after the awaits that matter and outranks other results.
 */
#include "Session/ActRunner.h"

#include "Core/Act/ActPromptBuilder.h"
#include "Core/Act/ActStepParser.h"
#include "Core/Support/CancelledError.h"
#include "Core/Support/Deadline.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"
#include "Core/VoiceTurn/RunnerCopy.h"
#include "Session/ModelReply.h"

#include <algorithm>

namespace velkin {

namespace {

// The companion's label beside what it points at.
constexpr qsizetype flightLabelLimit = 24;

// Rethrowing is how the stored exception's type is found. Whatever is not a ComputerError becomes
// its Failed reason with the error's text, so callers can rely on message() and spokenReason() for
// any failure.
ComputerError asComputerError(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ComputerError& error) {
        return error;
    } catch (...) {
        return ComputerError(ComputerError::Failed { errorText(failure) });
    }
}

// Must be asked before asComputerError(), which would turn a CancelledError into an ordinary
// failure.
bool isCancellation(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CancelledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Both callers end the run at once on this error, without the one forgiven failure, and speak its
// own message instead of the usual stuck line.
bool needsAccessibility(const ComputerError& error)
{
    return std::holds_alternative<ComputerError::NoAccessibility>(error.reason());
}

// The element number a command acts on, as far as the command says.
std::optional<qint64> elementNumber(const ActCommand& command, const ComputerState& reading)
{
    if (const auto* click = std::get_if<ActCommand::Click>(&command.value)) {
        if (const auto* element = std::get_if<ClickTarget::Element>(&click->target.value))
            return element->number;
        return std::nullopt;
    }
    // Typing without a named element goes to whatever has the focus, so the reading's focused
    // element stands in for it, if there is one.
    if (const auto* type = std::get_if<ActCommand::Type>(&command.value))
        return type->element ? type->element : reading.focusedIndex;
    if (const auto* set = std::get_if<ActCommand::Set>(&command.value))
        return set->element;
    if (const auto* scroll = std::get_if<ActCommand::Scroll>(&command.value))
        return scroll->element;
    return std::nullopt;
}

} // namespace

ActRunner::ActRunner(ActRun run, Dependencies dependencies, Config config)
    : m_run(std::move(run))
    , m_dependencies(std::move(dependencies))
    , m_config(config)
    , m_target(m_run.target)
    , m_speech(m_run.callbacks, m_run.cancel)
{
}

// Runs the steps to their ending, then tidies up in a fixed order: the driver's task, the overlay,
// the closing line. The returned history includes what was done before a cancellation.
QCoro::Task<ActRunResult> ActRunner::run()
{
    m_run.callbacks.showActing(m_target ? m_target->name : RunnerCopy::actingNoAppName.toString());
    auto stepping = steps();
    Ending ending = co_await stepping;
    // A cancel can arrive while the last step is finishing. It replaces even a Finished ending and
    // drops its line, so a cancelled run says nothing more.
    if (isCancelled())
        ending = { Outcome::Cancelled, std::nullopt };

    // Confirming keeps the assistant's task open for the user's answer.
    if (ending.outcome != Outcome::Confirming) {
        // Not awaited, so the closing line does not wait for the driver. The lambda holds the
        // driver's address rather than this runner, and the driver must therefore outlive the
        // detached work.
        detach([driver = &m_dependencies.driver] { return driver->endTask(ComputerActor::buddy()); }, nullptr,
            Log::session());
    }
    if (ending.outcome != Outcome::Cancelled) {
        auto returning = m_dependencies.overlay.returnHome();
        co_await returning;
        if (ending.line) {
            auto saying = m_speech.end(*ending.line);
            co_await saying;
        }
    }
    qCInfo(Log::session()).noquote() << QStringLiteral("Acting ended: %1").arg(ActRunResult::toString(ending.outcome));
    co_return ActRunResult { ending.outcome, m_history, ending.line };
}

// A failed read or action is forgiven once: a second one before an action
// succeeds ends the run. Two unusable replies in a row end it too.
QCoro::Task<ActRunner::Ending> ActRunner::steps()
{
    const Ending cancelled { Outcome::Cancelled, std::nullopt };
    // A configured maximum of 0 or less still allows one step.
    const int budget = std::max(1, m_config.maximumSteps);
    bool failedBefore = false;
    bool unusableBefore = false;
    for (int step = 1;; ++step) {
        auto reading = readWindow(failedBefore);
        const WindowRead read = co_await reading;
        if (read.ending)
            co_return *read.ending;
        // Joins a failure from an earlier step with one from this step's read. If the read fails
        // in step 1 and the action fails in the same step, the run ends. If the action fails in
        // step 1, the flag reaches readWindow() in step 2, and a failed read ends the run there.
        const bool failureCarried = failedBefore || read.failed;

        auto asking = ModelReply::askUnlessCancelled(m_run.cancel, [this] { return ask(); });
        const ModelReply::StepAnswer answer = co_await asking;
        // No text means that the model gave nothing to act on: with a reason the run is stuck,
        // without one it was cancelled.
        if (!answer.text)
            co_return answer.stuckReason ? stuck(*answer.stuckReason) : cancelled;

        // Without a reading the parser is told that there are zero elements.
        const auto parsed = ActStepParser::parse(*answer.text, m_reading ? m_reading->elements.size() : 0);
        if (const auto* failure = std::get_if<ActStepFailure>(&parsed)) {
            qCInfo(Log::session()).noquote() << QStringLiteral("Acting: step %1 had no usable tag").arg(step);
            // The note reaches the model through the history in the next prompt, so it can correct
            // its reply.
            m_history.note(failure->note());
            if (unusableBefore)
                co_return stuck(RunnerCopy::lostReason);
            unusableBefore = true;
            // An unusable reply does not wipe out an earlier failure; that takes a successful
            // action.
            failedBefore = failureCarried;
        } else {
            const auto& usable = std::get<ActStep>(parsed);
            const ActCommand& command = usable.command;
            qCInfo(Log::session()).noquote()
                << QStringLiteral("Acting: step %1 is %2 in %3")
                       .arg(step)
                       .arg(command.logName(), currentApp().value_or(QStringLiteral("no app")));
            // Queued ahead of the command and not awaited, so the words go out even when this step
            // ends the run.
            if (!usable.words.isEmpty())
                m_speech.queue(usable.words);
            // Switching does not call the driver; it only points the next step at another app. The
            // old name must go, because currentApp() prefers it to the target's, and the old
            // reading must go, because readWindow() keeps one that is present. The switch uses up
            // a step, and as it proves nothing about the app, a carried failure stays.
            if (const auto* switching = std::get_if<ActCommand::SwitchApp>(&command.value)) {
                m_target = ActTarget { switching->app, std::nullopt };
                m_appName.reset();
                m_reading.reset();
                m_history.note(QStringLiteral("Switched to ") + switching->app);
                unusableBefore = false;
                failedBefore = failureCarried;
            } else if (const auto* done = std::get_if<ActCommand::Done>(&command.value)) {
                co_return Ending { Outcome::Finished,
                    done->line.isEmpty() ? RunnerCopy::doneFallback.toString() : done->line };
            } else if (const auto* gaveUp = std::get_if<ActCommand::Stuck>(&command.value)) {
                co_return stuck(gaveUp->reason.isEmpty() ? RunnerCopy::lostReason : QStringView(gaveUp->reason));
            } else if (const auto* confirm = std::get_if<ActCommand::Confirm>(&command.value)) {
                co_return Ending { Outcome::Confirming, confirm->question };
            } else {
                auto acting = act(command);
                const ActResult result = co_await acting;
                if (std::holds_alternative<ActCancelled>(result))
                    co_return cancelled;
                if (const auto* error = std::get_if<ComputerError>(&result)) {
                    if (needsAccessibility(*error))
                        co_return Ending { Outcome::Stuck, error->message() };
                    // The second failure since the last successful action. A first one falls
                    // through and is remembered below.
                    if (failureCarried)
                        co_return stuck(error->spokenReason());
                }
                // A successful action clears the failure, including a failed read earlier in this
                // same step.
                failedBefore = std::holds_alternative<ComputerError>(result);
                unusableBefore = false;
            }
        }
        // Checked after the step, so the last one is still carried out. With a budget of 3, the
        // third step performs its action and then the run ends as Capped, unless that step already
        // ended it.
        if (step >= budget)
            co_return Ending { Outcome::Capped, RunnerCopy::cappedLine.toString() };
    }
}

// Reads the target's window when there is a target and no reading yet.
QCoro::Task<ActRunner::WindowRead> ActRunner::readWindow(bool failedBefore)
{
    // With no target the model is asked without a reading, and can answer with a command that
    // names an app.
    if (m_reading || !m_target)
        co_return WindowRead {};
    std::optional<ComputerState> reading;
    std::exception_ptr failure;
    try {
        auto readingWindow = m_dependencies.driver.state(m_target->query(), std::nullopt, ComputerActor::buddy(),
            m_run.cancel);
        reading = co_await readingWindow;
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the look at the failure, so a read broken off by cancelling is neither noted
    // nor counted as failed.
    if (isCancelled())
        co_return WindowRead { Ending { Outcome::Cancelled, std::nullopt }, false };
    if (!failure) {
        readingChanged(std::move(reading));
        co_return WindowRead {};
    }
    const ComputerError error = asComputerError(failure);
    if (needsAccessibility(error))
        co_return WindowRead { Ending { Outcome::Stuck, error.message() }, true };
    qCCritical(Log::session()).noquote()
        << QStringLiteral("Acting: reading %1 failed: %2").arg(m_target->name, error.message());
    m_history.note(QStringLiteral("Couldn't read %1: %2").arg(m_target->name, error.message()));
    if (failedBefore)
        co_return WindowRead { stuck(error.spokenReason()), true };
    // The first failure is no ending: the model is still asked, now with the note but no reading.
    // As m_reading stays empty, the next step tries the read again.
    co_return WindowRead { std::nullopt, true };
}

// All context travels in the user text: no conversation turns, and only
// the reading's screenshot, never the turn's captures.
QCoro::Task<ModelReply::StepReply> ActRunner::ask()
{
    // Listed anew for each step, since the apps may have changed through the previous one.
    auto listing = m_dependencies.driver.apps();
    const QList<ComputerApp> apps = co_await listing;

    QList<LabeledImage> images;
    if (m_reading && m_reading->screenshot)
        images.append(LabeledImage { *m_reading->screenshot, ActPromptBuilder::imageLabel(*m_reading) });
    // Empty after SwitchApp or Open, which set a target by name alone; the guide is then looked up
    // by app name and window title.
    const std::optional<QString> bundleID = m_target ? m_target->bundleID : std::nullopt;
    const std::optional<QString> windowTitle = m_reading ? std::optional(m_reading->windowTitle) : std::nullopt;
    const auto guide = m_dependencies.guides.guide(currentApp(), bundleID, windowTitle);

    LanguageModelRequest request {
        .systemPrompt = ActPromptBuilder::systemPrompt(),
        .history = {},
        .images = images,
        .userText = ActPromptBuilder::userText(m_run.goal, currentApp(), apps, m_history, m_reading,
            guide ? &*guide : nullptr),
        .purpose = ChatPurpose::followUp(m_run.turnID),
    };
    auto replying = ModelReply::step(m_dependencies.makeLanguageModelProvider(), std::move(request),
        m_dependencies.sleeper, m_config.stepTimeout, m_run.cancel, QStringLiteral("Acting"));
    co_return co_await replying;
}

// Performs one command and records it in the history. The command is taken by value, so it stays
// valid across the awaits. The result tells steps() whether the action was done, failed or was
// cancelled.
QCoro::Task<ActRunner::ActResult> ActRunner::act(ActCommand command)
{
    // The label and the element are taken before the action, because afterwards the reading and
    // app name may have changed and the history must describe what was acted on.
    const QString appLabel = currentApp().value_or(QString());
    const auto acted = element(command);
    const auto action = command.computerAction(targetQuery());
    // No action could be formed for the present target. The note tells the model why, and the
    // returned error counts as a failure, although the driver was not called.
    if (!action) {
        m_history.note(RunnerCopy::noTargetNote.toString());
        co_return ComputerError(ComputerError::Failed { RunnerCopy::noAppReason.toString() });
    }
    auto flying = fly(command, acted);
    co_await flying;
    // The flight may have taken up to flightWait, so this is the last look at the cancel before
    // the app is touched.
    if (isCancelled())
        co_return ActCancelled {};

    std::optional<ComputerState> state;
    std::exception_ptr failure;
    try {
        auto performing = m_dependencies.driver.perform(*action, ComputerActor::buddy(), m_run.cancel);
        state = co_await performing;
    } catch (...) {
        failure = std::current_exception();
    }
    // Stopped before it touched the app: nothing to record.
    if (failure && isCancellation(failure))
        co_return ActCancelled {};
    if (failure) {
        const ComputerError error = asComputerError(failure);
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Acting: %1 in %2 failed: %3").arg(command.logName(), appLabel, error.message());
        // Recorded before the cancel check, as is a success below: the attempt was made, and the
        // run's result should show it even if the user stopped meanwhile.
        m_history.recordFailure(command, acted, appLabel, error.message());
        // The next step reads the window afresh.
        m_reading.reset();
        if (isCancelled())
            co_return ActCancelled {};
        co_return error;
    }
    m_history.recordDone(command, acted, appLabel);
    if (isCancelled())
        co_return ActCancelled {};
    if (const auto* open = std::get_if<ActCommand::Open>(&command.value)) {
        // The driver's name for the opened app is preferred; the name in the command serves when
        // no state came back. Setting m_appName matters in that second case, because
        // readingChanged() leaves it alone when given nothing.
        const QString opened = state ? state->app : open->app;
        m_target = ActTarget { opened, std::nullopt };
        m_appName = opened;
    }
    // An action that returned no state empties the reading, which makes the next step read the
    // window.
    readingChanged(std::move(state));
    co_return ActDone {};
}

// Flies only to a place on a display the turn captured, and holds the
// action back at most `flightWait`; a flight still under way goes on.
QCoro::Task<void> ActRunner::fly(const ActCommand& command, const std::optional<ComputerElement>& element)
{
    if (!m_reading)
        co_return;
    std::optional<QPointF> point;
    const auto* click = std::get_if<ActCommand::Click>(&command.value);
    const auto* clickedPoint = click ? std::get_if<ClickTarget::Point>(&click->target.value) : nullptr;
    // A clicked point is converted to the screen with the help of the reading; otherwise the
    // centre of the element is used. An element with an empty frame has no place to fly to, and
    // the action goes ahead without a flight.
    if (clickedPoint)
        point = ActGeometry::screenPoint(clickedPoint->x, clickedPoint->y, *m_reading);
    else if (element && !element->screenFrame.isEmpty())
        point = element->screenFrame.center();
    if (!point)
        co_return;
    QList<ActGeometry::Display> displays;
    for (const DisplayCapture& capture : m_run.displays)
        displays.append({ capture.displayID, capture.displayFrame });
    const auto flight = ActGeometry::overlayTarget(*point, displays);
    if (!flight)
        co_return;
    std::optional<QString> label;
    // A label of 30 characters is cut to its first 24.
    if (element && !element->label.isEmpty())
        label = Text::prefixCharacters(element->label, flightLabelLimit);

    // The flight is a task of its own, so the wait below can run out without stopping it. Its
    // lambda copies the target and label and holds the overlay's address instead of this runner;
    // the overlay must outlive the flight.
    const auto landing = SharedTask<void>::start(
        [overlay = &m_dependencies.overlay, target = *flight, label] {
            return overlay->flyToAndPoint(target.point, target.displayID, label);
        });
    auto waiting = Deadline::first(m_dependencies.sleeper, m_config.flightWait, [landing]() -> QCoro::Task<bool> {
        co_await landing;
        co_return true;
    });
    // The outcome is ignored: landed or timed out, the action follows.
    co_await waiting;
}

std::optional<ComputerElement> ActRunner::element(const ActCommand& command) const
{
    if (!m_reading)
        return std::nullopt;
    const auto number = elementNumber(command, *m_reading);
    if (!number)
        return std::nullopt;
    const auto& elements = m_reading->elements;
    // Looks for the element's own index, not its position in the list: number 7 finds the element
    // whose index is 7, wherever it stands. When none matches, the action is still tried, without
    // a label or flight to an element.
    const auto found = std::find_if(
        elements.begin(), elements.end(), [&](const ComputerElement& element) { return element.index == *number; });
    return found == elements.end() ? std::nullopt : std::optional(*found);
}

std::optional<QString> ActRunner::currentApp() const
{
    // The name from a reading or an opened app wins over the target's, which may be just what the
    // model called it.
    if (m_appName)
        return m_appName;
    return m_target ? std::optional(m_target->name) : std::nullopt;
}

std::optional<QString> ActRunner::targetQuery() const
{
    return m_target ? std::optional(m_target->query()) : std::nullopt;
}

void ActRunner::readingChanged(std::optional<ComputerState> reading)
{
    m_reading = std::move(reading);
    // An empty reading leaves the app name and the display as they were, so currentApp() still has
    // an answer until the next read.
    if (m_reading) {
        m_appName = m_reading->app;
        m_run.callbacks.showActing(m_reading->app);
    }
}

// Puts the reason into a spoken line with the current app, so m_target and m_appName must still be
// those of the step that failed.
ActRunner::Ending ActRunner::stuck(QStringView reason) const
{
    return { Outcome::Stuck, RunnerCopy::actingStuckLine(currentApp(), reason) };
}

} // namespace velkin
