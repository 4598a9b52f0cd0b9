#pragma once

#include "Core/Contracts/InputDevice.h"
#include "Core/Contracts/IntegrationConnectOutcome.h"
#include "Core/Contracts/IntegrationError.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Input/ShortcutRecorderInput.h"
#include "Core/Integrations/CustomConnectorDraft.h"
#include "Core/Integrations/IntegrationStatuses.h"
#include "Core/Integrations/ObsidianVaultChoice.h"
#include "Core/Settings/AppRelease.h"
#include "SettingsPages/AccountNameAsk.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>
#include <variant>

namespace velkin {

// Everything the settings model does to the rest of the application, as one
// record of closures that the composition root fills. The model reads a
// field when it calls it, so the record may be replaced whole at any time.
// A default-made record does nothing and answers harmless values (an update
// check fails, integrations are unreachable, no sample plays, no microphone
// test starts, Accessibility reads granted), so the model works before
// start-up and in snapshots. No closure throws: failures come back as values.
// Every closure is called on the main thread and answers there.
struct SettingsEffects {
    // The statuses of the user's connected apps, or why they could not be had.
    using IntegrationsAnswer = std::variant<IntegrationStatuses, IntegrationError::Reason>;
    // Nothing on success.
    using IntegrationFailure = std::optional<IntegrationError::Reason>;
    using Bindings = QMap<ShortcutAction, ShortcutBinding>;

    SettingsEffects();

    std::function<void(bool)> setShowsInDock;
    std::function<void(bool)> setShowsInScreenRecordings;
    // Nothing when the server gave no answer.
    std::function<QCoro::Task<std::optional<AppRelease>>()> fetchAppInfo;
    // Set only when the application has an updater of its own, which then
    // does the whole check with its own window.
    std::function<void()> checkForUpdatesInApp;
    std::function<void(const QUrl&)> openURL;
    std::function<void(const QString&)> copyToPasteboard;
    // One line for the support team.
    std::function<QCoro::Task<QString>()> diagnostics;
    std::function<void()> replayWelcomeTour;
    std::function<QCoro::Task<void>()> openMemoryFolder;
    // Whether the memory is gone on the server and here.
    std::function<QCoro::Task<bool>()> forgetMemory;
    // Plays the voice's sample line at the rate; `finished` is called once
    // when it ends or fails by itself, never after a stop or a newer sample.
    std::function<void(const QString& voiceID, double rate, std::function<void()> finished)> playVoiceSample;
    std::function<void()> stopVoiceSample;
    // False while a voice turn listens, thinks, speaks or acts.
    std::function<bool()> canPlaySample;
    std::function<QList<InputDevice>()> inputDevices;
    // Whether microphone access is granted, asking when it is not yet.
    std::function<QCoro::Task<bool>()> requestMicrophone;
    // Starts a level meter on the device (nothing: the default input) and
    // hands every root-mean-square level to `level`; whether it runs.
    std::function<bool(const std::optional<QString>& deviceUID, std::function<void(double)> level)> startMicTest;
    std::function<void()> stopMicTest;
    std::function<void()> openMicrophonePane;
    std::function<bool()> hasAccessibility;
    std::function<void()> openAccessibilityPane;
    // The new shortcuts are live when it returns.
    std::function<void(const Bindings&)> bindingsChanged;
    // Until endRecording, the keys go to `input` and no shortcut fires.
    std::function<void(std::function<void(const ShortcutRecorderInput&)> input)> beginRecording;
    std::function<void()> endRecording;
    // Why the desktop could not watch for this binding; nothing when it can.
    std::function<std::optional<QString>(const ShortcutBinding&)> shortcutProblem;
    std::function<void(const QString& hex)> buddyColourChanged;
    std::function<void(bool)> dockCursorChanged;
    // A folder the user picked; nothing when they cancelled.
    std::function<QCoro::Task<std::optional<QString>>()> chooseFolder;
    std::function<void()> openFilesAndFoldersPane;
    std::function<void(bool)> alwaysAllowComputerUseChanged;
    std::function<void(bool)> suggestTasksChanged;
    std::function<QCoro::Task<IntegrationsAnswer>(bool withLogos)> fetchIntegrations;
    std::function<QCoro::Task<IntegrationConnectOutcome>(const QString& slug)> connectIntegration;
    std::function<QCoro::Task<IntegrationFailure>(const QString& slug)> disconnectIntegration;
    // The name typed, never blank; nothing when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(const AccountNameAsk&)> askAccountName;
    std::function<QCoro::Task<IntegrationConnectOutcome>(
        const QString& slug, const std::optional<QString>& label, const std::optional<QString>& replacing)>
        connectIntegrationAccount;
    std::function<QCoro::Task<IntegrationFailure>(const QString& slug, const QString& account)>
        disconnectIntegrationAccount;
    std::function<QCoro::Task<IntegrationFailure>(const QString& account, const QString& label)>
        renameIntegrationAccount;
    std::function<QCoro::Task<void>(const CustomConnectorDraft&)> addCustomConnector;
    std::function<QCoro::Task<void>(const QUuid&, const CustomConnectorDraft&)> saveCustomConnector;
    std::function<QCoro::Task<void>(const QUuid&)> removeCustomConnector;
    std::function<QCoro::Task<void>(const QUuid&)> signInCustomConnector;
    std::function<QCoro::Task<void>()> checkCustomConnectors;
    // Nothing when Obsidian's vault list cannot be read; an empty list is a
    // list.
    std::function<QCoro::Task<std::optional<QList<ObsidianVaultChoice>>>()> obsidianVaults;
    std::function<QCoro::Task<std::optional<QString>>()> chooseObsidianFolder;
    // Nothing stops using the vault.
    std::function<QCoro::Task<void>(const std::optional<QString>&)> setObsidianVault;
    std::function<void()> showAccountMenu;
};

} // namespace velkin
