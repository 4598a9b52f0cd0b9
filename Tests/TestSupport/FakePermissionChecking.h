#pragma once

#include "Core/Contracts/PermissionChecking.h"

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

    // Every check and request, by name ("screenRecording", "requestMicrophone",
    // "openAccessibilitySettings", …), in order.
    QStringList asked;

    bool hasScreenRecording() override;
    QCoro::Task<bool> hasAccessibility() override;
    bool hasMicrophone() override;
    bool microphoneIsUndetermined() override;
    bool microphoneWasDenied() override;
    bool requestScreenRecording() override;
    QCoro::Task<void> requestAccessibility() override;
    QCoro::Task<bool> requestMicrophone() override;
    bool openScreenRecordingSettings() override;
    bool openAccessibilitySettings() override;
    bool openMicrophoneSettings() override;
};

} // namespace velkin
