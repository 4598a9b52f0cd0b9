/*
 * Answers permission checks from fields that the test sets, after noting each check or request in
 * `asked`. Of the requests, only the microphone one changes the fields; the others leave the state
 * for the test to change. A test that changes accessibility then calls accessibilityChanged() to
 * run the callback given to watchAccessibility().
 */
#include "TestSupport/FakePermissionChecking.h"

namespace velkin {

bool FakePermissionChecking::hasScreenRecording()
{
    asked.append(QStringLiteral("screenRecording"));
    return screenRecording;
}

QCoro::Task<bool> FakePermissionChecking::hasAccessibility()
{
    asked.append(QStringLiteral("accessibility"));
    co_return bool(accessibility);
}

std::unique_ptr<QObject> FakePermissionChecking::watchAccessibility(std::function<void()> changed)
{
    auto watch = std::make_unique<QObject>();
    m_accessibilityChanged = std::move(changed);
    // The caller owns the watch, and only a QPointer stays here, which turns null when the caller
    // destroys it. A second watch replaces the first, whose callback is then no longer called.
    m_accessibilityWatch = watch.get();
    return watch;
}

void FakePermissionChecking::accessibilityChanged()
{
    // Without the check for a living watch, the callback could run after its owner had let go of
    // it.
    if (m_accessibilityWatch && m_accessibilityChanged)
        m_accessibilityChanged();
}

bool FakePermissionChecking::hasMicrophone()
{
    asked.append(QStringLiteral("microphone"));
    return microphone;
}

bool FakePermissionChecking::microphoneIsUndetermined()
{
    asked.append(QStringLiteral("microphoneIsUndetermined"));
    return microphoneUndetermined;
}

bool FakePermissionChecking::microphoneWasDenied()
{
    asked.append(QStringLiteral("microphoneWasDenied"));
    return microphoneDenied;
}

bool FakePermissionChecking::requestScreenRecording()
{
    asked.append(QStringLiteral("requestScreenRecording"));
    // Grants nothing: the answer is the field as it stands.
    return screenRecording;
}

QCoro::Task<void> FakePermissionChecking::requestAccessibility()
{
    asked.append(QStringLiteral("requestAccessibility"));
    co_return;
}

QCoro::Task<bool> FakePermissionChecking::requestMicrophone()
{
    asked.append(QStringLiteral("requestMicrophone"));
    // Moves all three fields together so that later checks agree with the answer. With
    // `microphoneAnswer` false, microphone becomes false, undetermined false and denied true.
    microphone = microphoneAnswer;
    microphoneUndetermined = false;
    microphoneDenied = !microphoneAnswer;
    co_return bool(microphoneAnswer);
}

bool FakePermissionChecking::openScreenRecordingSettings()
{
    asked.append(QStringLiteral("openScreenRecordingSettings"));
    return hasSettingsPages;
}

bool FakePermissionChecking::openAccessibilitySettings()
{
    asked.append(QStringLiteral("openAccessibilitySettings"));
    return hasSettingsPages;
}

bool FakePermissionChecking::openMicrophoneSettings()
{
    asked.append(QStringLiteral("openMicrophoneSettings"));
    return hasSettingsPages;
}

} // namespace velkin
