// The Shortcuts page: each action's binding, recording a new one, the notice
// under a row, resetting, and whether Escape belongs to the settings.
#include "SettingsPages/SettingsModel.h"

#include "Core/Settings/AppSettings.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Overloaded.h"
#include "Core/Support/Sleeper.h"

#include <QPointer>

namespace velkin {

namespace {

constexpr std::chrono::seconds noticeShown { 2 };
// Escape stays the settings' own this long after it cancelled a recording.
constexpr std::chrono::milliseconds escapeClaim { 500 };

} // namespace

// An action without an entry of its own falls back to its standard binding.
ShortcutBinding SettingsModel::binding(ShortcutAction action) const
{
    return m_bindings.value(action, ShortcutBinding::standard(action));
}

QAbstractItemModel* SettingsModel::shortcuts() const
{
    return &m_rows->shortcuts;
}

// Rebuilds every row from the current state, so whatever changes a binding, the notice or the
// recording must do so before calling this.
void SettingsModel::refreshShortcutRows()
{
    QList<ShortcutBindingRow> rows;
    for (const ShortcutAction action : ShortcutActions::allCases) {
        const QString notice = m_notice && m_notice->action == action ? m_notice->text : QString();
        rows.append({ action, binding(action), m_recordingAction == action, notice, shakes(action), reachLine(action) });
    }
    m_rows->shortcuts.setRows(rows);
}

void SettingsModel::setShortcutReach(ShortcutReach reach, QMap<ShortcutAction, QString> desktopTriggers)
{
    // A repeated, identical report stops here and writes no settings.
    if (reach == m_shortcutReach && desktopTriggers == m_desktopTriggers)
        return;
    m_shortcutReach = reach;
    m_desktopTriggers = std::move(desktopTriggers);
    // What the desktop said is kept for the next start, whose page shows it
    // until the desktop answers again.
    if (reach == ShortcutReach::DesktopShortcuts) {
        // Goes through all actions and not just the reported ones, so that an action the desktop
        // no longer names has its stored trigger cleared.
        for (const ShortcutAction action : ShortcutActions::allCases) {
            const QString trigger = m_desktopTriggers.value(action);
            m_dependencies.settings.setDesktopShortcut(
                trigger.isEmpty() ? std::nullopt : std::optional(trigger), ShortcutActions::rawValue(action));
        }
    }
    refreshShortcutRows();
}

// Reads back what setShortcutReach stored under the same raw values. An action with nothing stored
// gets no entry, which reachLine then words as unset.
QMap<ShortcutAction, QString> SettingsModel::keptDesktopTriggers() const
{
    QMap<ShortcutAction, QString> triggers;
    for (const ShortcutAction action : ShortcutActions::allCases) {
        if (const std::optional<QString> trigger = m_dependencies.settings.desktopShortcut(ShortcutActions::rawValue(action)))
            triggers.insert(action, *trigger);
    }
    return triggers;
}

// The text that follows an action's description in its row. It is empty when all keys can be
// watched, and the description then stands alone.
QString SettingsModel::reachLine(ShortcutAction action) const
{
    switch (m_shortcutReach) {
    case ShortcutReach::AllKeys:
        return {};
    case ShortcutReach::DesktopShortcuts:
        if (const QString trigger = m_desktopTriggers.value(action); !trigger.isEmpty())
            return desktopTrigger.toString().arg(trigger);
        return desktopTriggerUnset.toString();
    case ShortcutReach::X11WindowsOnly:
        return x11WindowsOnly.toString();
    }
    return {};
}

void SettingsModel::setRecordingAction(std::optional<ShortcutAction> action)
{
    if (action == m_recordingAction)
        return;
    m_recordingAction = action;
    refreshShortcutRows();
}

void SettingsModel::showNotice(const QString& text, ShortcutAction action)
{
    // The number ties a notice to its own expiry. If notice 1 appears at 0 s and notice 2 at 1 s,
    // the wait of the first ends at 2 s, finds number 2 and leaves it; the second goes at 3 s.
    const int id = ++m_noticeCount;
    m_notice = ShortcutNotice { action, text, id };
    refreshShortcutRows();
    detach(expireNotice(id), this);
}

QCoro::Task<void> SettingsModel::expireNotice(int id)
{
    QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(noticeShown);
    if (guard && guard->m_notice && guard->m_notice->id == id) {
        guard->m_notice.reset();
        guard->refreshShortcutRows();
    }
}

void SettingsModel::startRecording(const QString& action)
{
    // A name that matches no action is ignored.
    if (const std::optional<ShortcutAction> known = ShortcutActions::fromRawValue(action))
        startRecording(*known);
}

void SettingsModel::startRecording(ShortcutAction action)
{
    // Ends an earlier recording first, so two never overlap. It also leaves m_recordingAction
    // empty, so setRecordingAction below always sees a change and refreshes the rows, even for the
    // same action.
    cancelRecording();
    if (!m_effects.hasAccessibility()) {
        showNotice(needsAccessibility.toString(), action);
        m_effects.openAccessibilityPane();
        return;
    }
    m_recorder = ShortcutRecorder(action);
    // Cleared before setRecordingAction, whose refresh then takes the old notice off the page as
    // well.
    m_notice.reset();
    setRecordingAction(action);
    m_effects.beginRecording([guard = QPointer(this)](const ShortcutRecorderInput& input) {
        if (guard)
            guard->recorderInput(input);
    });
}

void SettingsModel::cancelRecording()
{
    // Makes the call harmless when nothing is recorded, so endRecording is called only for a
    // recording that began.
    if (!m_recordingAction)
        return;
    m_recorder.reset();
    setRecordingAction(std::nullopt);
    m_effects.endRecording();
}

void SettingsModel::recorderInput(const ShortcutRecorderInput& input)
{
    if (!m_recorder || !m_recordingAction)
        return;
    // Copied, because cancelRecording empties m_recordingAction while the outcome is still being
    // handled. The outcome is a local value for the same reason: the recorder is gone by then.
    const ShortcutAction action = *m_recordingAction;
    const std::optional<ShortcutRecorder::Outcome> outcome = m_recorder->handle(input);
    // No outcome yet: the recording waits for more input.
    if (!outcome)
        return;
    std::visit(Overloaded {
                   [&](const ShortcutRecorder::Outcome::Recorded& recorded) {
                       // A refused binding, here or below, leaves the recorder and the recording
                       // action in place, so the user can try other keys without starting again.
                       if (const auto owner = ShortcutBinding::owner(recorded.binding, action, m_bindings)) {
                           // Counted before showNotice, which rebuilds the rows.
                           m_shortcutShakes[action] += 1;
                           showNotice(QStringLiteral("Already used by ") + ShortcutActions::title(*owner) + u'.',
                                      action);
                           return;
                       }
                       // A binding the desktop cannot watch for would never fire.
                       if (const auto problem = m_effects.shortcutProblem(recorded.binding)) {
                           showNotice(*problem, action);
                           return;
                       }
                       // Stored before cancelRecording, whose refresh then shows the new binding.
                       // The effects hear of it last, once the recording has ended.
                       m_bindings.insert(action, recorded.binding);
                       m_dependencies.settings.setShortcut(recorded.binding.storageString(),
                                                           ShortcutActions::rawValue(action));
                       cancelRecording();
                       m_effects.bindingsChanged(m_bindings);
                   },
                   [&](const ShortcutRecorder::Outcome::Rejected& rejected) { showNotice(rejected.reason, action); },
                   [&](const ShortcutRecorder::Outcome::Cancelled&) {
                       // claimsEscape measures from this moment, since m_recordingAction is
                       // already empty when the window asks about the same key press.
                       m_escapeCancelledAt = m_dependencies.clock.now();
                       cancelRecording();
                   },
               },
        outcome->value);
}

void SettingsModel::resetShortcuts()
{
    cancelRecording();
    const QMap<ShortcutAction, ShortcutBinding> standards = ShortcutBinding::standards();
    if (m_bindings == standards)
        return;
    m_bindings = standards;
    // The stored values are cleared, not replaced by the standards.
    for (const ShortcutAction action : ShortcutActions::allCases)
        m_dependencies.settings.setShortcut(std::nullopt, ShortcutActions::rawValue(action));
    // Needed although cancelRecording may have refreshed the rows: that happened before the
    // bindings changed.
    refreshShortcutRows();
    m_effects.bindingsChanged(m_bindings);
}

bool SettingsModel::claimsEscape() const
{
    if (m_recordingAction)
        return true;
    if (!m_escapeCancelledAt)
        return false;
    // An Escape 499 ms after the cancelling one still belongs to the settings; at 500 ms it is
    // free to close the window.
    return m_escapeCancelledAt->msecsTo(m_dependencies.clock.now()) < escapeClaim.count();
}

} // namespace velkin
