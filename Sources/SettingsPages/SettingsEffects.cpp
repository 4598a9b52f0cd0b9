/*
 * Gives a default-made record closures that have no outside effect. Synchronous fields return a
 * fixed value directly, while asynchronous ones return a task from one of two small coroutines,
 * answer for a value and nothing for none. Callbacks handed to the defaults are dropped uncalled,
 * so no level, key or end of a sample ever arrives from them.
 */
#include "SettingsPages/SettingsEffects.h"

namespace velkin {

namespace {

// Value is deduced from the argument and becomes the task's result type, which has to match the
// field's. That is why callers spell out the whole type: a bare IntegrationError::Reason would
// give a task of Reason, not of IntegrationsAnswer. The by-value parameter lives in the
// coroutine's own frame, so it outlasts the lambda's call.
template<typename Value>
QCoro::Task<Value> answer(Value value)
{
    co_return value;
}

QCoro::Task<void> nothing()
{
    // This statement is what makes the function a coroutine; with an empty body it would have to
    // return a task and would not.
    co_return;
}

} // namespace

// checkForUpdatesInApp is missing here on purpose of its contract: it stays an empty
// std::function, which callers must test, since calling an empty one throws.
SettingsEffects::SettingsEffects()
    : setShowsInDock([](bool) {})
    , setShowsInScreenRecordings([](bool) {})
    , fetchAppInfo([] { return answer(std::optional<AppRelease>()); })
    , openURL([](const QUrl&) {})
    , copyToPasteboard([](const QString&) {})
    , diagnostics([] { return answer(QString()); })
    , replayWelcomeTour([] {})
    , openMemoryFolder([] { return nothing(); })
    , forgetMemory([] { return answer(false); })
    , playVoiceSample([](const QString&, double, std::function<void()>) {})
    , stopVoiceSample([] {})
    , canPlaySample([] { return true; })
    , inputDevices([] { return QList<InputDevice>(); })
    , requestMicrophone([] { return answer(true); })
    , startMicTest([](const std::optional<QString>&, std::function<void(double)>) { return false; })
    , stopMicTest([] {})
    , openMicrophonePane([] {})
    , hasAccessibility([] { return true; })
    , openAccessibilityPane([] {})
    , bindingsChanged([](const Bindings&) {})
    , beginRecording([](std::function<void(const ShortcutRecorderInput&)>) {})
    , endRecording([] {})
    , shortcutProblem([](const ShortcutBinding&) { return std::optional<QString>(); })
    , buddyColourChanged([](const QString&) {})
    , dockCursorChanged([](bool) {})
    , chooseFolder([] { return answer(std::optional<QString>()); })
    , openFilesAndFoldersPane([] {})
    , alwaysAllowComputerUseChanged([](bool) {})
    , suggestTasksChanged([](bool) {})
    , fetchIntegrations([](bool) { return answer(IntegrationsAnswer(IntegrationError::Reason::Unreachable)); })
    , connectIntegration([](const QString&) {
        return answer(IntegrationConnectOutcome { IntegrationConnectOutcome::Failed {} });
    })
    , disconnectIntegration([](const QString&) { return answer(IntegrationFailure(IntegrationError::Reason::Unreachable)); })
    , askAccountName([](const AccountNameAsk&) { return answer(std::optional<QString>()); })
    , connectIntegrationAccount([](const QString&, const std::optional<QString>&, const std::optional<QString>&) {
        return answer(IntegrationConnectOutcome { IntegrationConnectOutcome::Failed {} });
    })
    , disconnectIntegrationAccount([](const QString&, const QString&) {
        // The optional must hold a reason, because an empty IntegrationFailure means success.
        return answer(IntegrationFailure(IntegrationError::Reason::Unreachable));
    })
    , renameIntegrationAccount([](const QString&, const QString&) {
        return answer(IntegrationFailure(IntegrationError::Reason::Unreachable));
    })
    , addCustomConnector([](const CustomConnectorDraft&) { return nothing(); })
    , saveCustomConnector([](const QUuid&, const CustomConnectorDraft&) { return nothing(); })
    , removeCustomConnector([](const QUuid&) { return nothing(); })
    , signInCustomConnector([](const QUuid&) { return nothing(); })
    , checkCustomConnectors([] { return nothing(); })
    , obsidianVaults([] { return answer(std::optional<QList<ObsidianVaultChoice>>()); })
    , chooseObsidianFolder([] { return answer(std::optional<QString>()); })
    , setObsidianVault([](const std::optional<QString>&) { return nothing(); })
    , showAccountMenu([] {})
{
}

} // namespace velkin
