/*
 * Implements the recording presenter and the bench for tests of the permission flow. The flow's
 * window calls become lines in the presenter's log, and its calls to the system become lines in
 * the bench's effects, so tests can compare plain text. What the flow learns in return, such as
 * grants, the settings window and the capture result, comes from bench members that a test sets.
 * Time is a fake clock that serves as clock and sleeper, and moves only through advance().
 */
#include "Onboarding/PermissionFlowBench.h"

#include <QCoreApplication>

namespace velkin {

namespace {

// Gives position then size, so a frame at 10,20 that is 300 wide and 40 high reads "10,20 300x40".
QString rect(const QRectF& frame)
{
    return QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

// Turns whichever command the variant holds into text. The last branch takes whatever is not named
// above it, so a newly added command would read "remove" until it gets a branch of its own.
QString describe(const ScrimCommand& command)
{
    return std::visit(
        [](const auto& value) -> QString {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ScrimCommand::TakeOverSpotlighting>)
                return QStringLiteral("take over spotlighting %1").arg(value.windowNumber);
            else if constexpr (std::is_same_v<T, ScrimCommand::FadeOut>)
                return QStringLiteral("fade out %1").arg(value.seconds);
            else if constexpr (std::is_same_v<T, ScrimCommand::Spotlight>)
                return QStringLiteral("spotlight %1 over %2").arg(value.windowNumber).arg(value.fade);
            else if constexpr (std::is_same_v<T, ScrimCommand::TakeOver>)
                return QStringLiteral("take over");
            else if constexpr (std::is_same_v<T, ScrimCommand::Dim>)
                return QStringLiteral("dim");
            else
                return QStringLiteral("remove");
        },
        command.command);
}

} // namespace

// Answers with the frame the test has set; a request that names no display is logged as "any".
std::optional<QRectF> RecordingPresenter::presentPanel(PermissionPanelModel&, const std::optional<QString>& displayID)
{
    log << QStringLiteral("present panel on ") + displayID.value_or(QStringLiteral("any"));
    return panelFrame;
}

void RecordingPresenter::setScrim(const ScrimCommand& command)
{
    // Keeps scrimUp in step with the commands: fading out or removing takes the scrim down, and
    // other commands count as putting it up. A fade counts as down at once, whatever its length.
    if (std::holds_alternative<ScrimCommand::FadeOut>(command.command)
        || std::holds_alternative<ScrimCommand::Remove>(command.command))
        scrimUp = false;
    else
        scrimUp = true;
    log << QStringLiteral("scrim ") + describe(command);
}

void RecordingPresenter::showTile(const QRectF& frame, const QString& hint)
{
    log << QStringLiteral("tile %1 %2").arg(rect(frame), hint);
}

bool RecordingPresenter::holdScrimAcrossQuit()
{
    log << QStringLiteral("hold scrim");
    return true;
}

// Swapping empties the log, so each reading holds only the lines since the last.
QStringList RecordingPresenter::take()
{
    QStringList lines;
    lines.swap(log);
    return lines;
}

PermissionFlowBench::PermissionFlowBench()
    : flow(settings, presenter,
          PermissionFlow::Dependencies {
              .isGranted = [this](PermissionKind kind) { return granted.contains(kind); },
              .microphoneWasDenied = [this] { return microphoneDenied; },
              .request =
                  [this](PermissionKind kind, std::function<void(bool)> answer) {
                      effects << QStringLiteral("request ") + PermissionKinds::toString(kind);
                      // Only the microphone's answer is kept, for a test to give when it likes.
                      // For other kinds just the request is noted.
                      if (kind == PermissionKind::Microphone)
                          microphoneAnswer = std::move(answer);
                  },
              .openSettings =
                  [this](PermissionKind kind) { effects << QStringLiteral("open ") + PermissionKinds::toString(kind); },
              .verifyCapture = [this]() -> QCoro::Task<bool> {
                  effects << QStringLiteral("capture");
                  // The check takes captureSeconds of fake time. captureWorks is read afterwards,
                  // so a test may still change it during the wait.
                  co_await clock.sleep(std::chrono::milliseconds(qint64(captureSeconds * 1000)));
                  co_return captureWorks;
              },
              .settingsWindow = [this] { return window; },
              .moveSettingsWindow =
                  [this](QPointF origin) {
                      effects << QStringLiteral("move to %1,%2").arg(origin.x()).arg(origin.y());
                      // Moves the pretend window too, so the flow finds it at the new place when
                      // it next asks. Without a window the move is still noted and reported as
                      // done.
                      if (window)
                          window->frame.moveTopLeft(origin);
                      return true;
                  },
              .frontmostBundleID = [this] { return frontmost; },
              .introBarSize = [](const QString&) { return std::optional(QSizeF(200, 32)); },
              .hideIntroBar = [this] { effects << QStringLiteral("hide intro bar"); },
              .showCursorBuddy = [this] { effects << QStringLiteral("cursor buddy"); },
              .greet = [this](const QString& text) { effects << QStringLiteral("greet ") + text; },
              .reduceMotion = [] { return false; },
              .clock = clock,
              .sleeper = clock,
          })
{
    flow.onFinished = [this] { ++finished; };
    flow.onReopenFinished = [this] { ++reopenFinished; };
}

void PermissionFlowBench::advance(double seconds)
{
    // In small steps, as the ticker would see them.
    const auto total = std::chrono::milliseconds(qint64(seconds * 1000));
    const std::chrono::milliseconds step(10);
    // The last step is cut to what is left: 25 ms go as 10, 10 and 5. Events are processed after
    // each step, so work that one step sets off can run before the next.
    for (std::chrono::milliseconds done(0); done < total; done += step) {
        clock.advance(std::min(step, total - done));
        QCoreApplication::processEvents();
    }
    // Also lets pending events run when the time given is zero and the loop above does not turn.
    QCoreApplication::processEvents();
}

void PermissionFlowBench::pressLater(PanelAction action)
{
    // Lets half a second pass first, so the press does not follow directly on whatever the panel
    // just did.
    advance(0.5);
    press(action);
}

void PermissionFlowBench::reachOpenAccessibilityStep()
{
    // Set before the start, so the flow begins with accessibility already asked for once.
    settings.setRequestedPermissions({ QStringLiteral("accessibility") });
    flow.start(std::nullopt);
    pressLater();
    pressLater();
    advance(0.1);
}

void PermissionFlowBench::openSettingsWindow(quint32 number, QRectF frame)
{
    // Both are set together: the settings window exists and its application is in front, as when a
    // user has just opened it.
    window = SettingsWindow { number, frame };
    frontmost = AlertWatch::settingsBundleID();
}

} // namespace velkin
