#pragma once

#include "Core/Contracts/PermissionChecking.h"

#include <QPointer>
#include <QStringList>

namespace velkin {

// Answers with the fields as they stand and records what was asked.
class FakePermissionChecking final : public PermissionChecking {
public:
    bool screenRecording = true;
    bool accessibility = true;
    bool microphone = true;
    bool microphoneUndetermined = false;
    bool microphoneDenied = false;
    // What requestMicrophone() grants.
    bool microphoneAnswer = true;
    // Whether the open…Settings() calls find a page.
    bool hasSettingsPages = true;

    // Calls the watch of accessibility, while it lives: the fields changed.
    void accessibilityChanged();

    // Every check and request, by name ("screenRecording", "requestMicrophone",
    // "openAccessibilitySettings", …), in order.
    QStringList asked;

    bool hasScreenRecording() override;
    QCoro::Task<bool> hasAccessibility() override;
    std::unique_ptr<QObject> watchAccessibility(std::function<void()> changed) override;
    bool hasMicrophone() override;
    bool microphoneIsUndetermined() override;
    bool microphoneWasDenied() override;
    bool requestScreenRecording() override;
    QCoro::Task<void> requestAccessibility() override;
    QCoro::Task<bool> requestMicrophone() override;
    bool openScreenRecordingSettings() override;
    bool openAccessibilitySettings() override;
    bool openMicrophoneSettings() override;

private:
    std::function<void()> m_accessibilityChanged;
    QPointer<QObject> m_accessibilityWatch;
};

} // namespace velkin
