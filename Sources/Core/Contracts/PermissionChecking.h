#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

namespace velkin {

// What the application may use of the desktop: the screen (capture and
// posted input), the accessibility tree and the microphone. The checks never
// ask the user and store nothing: each looks again. Called on the main
// thread.
class PermissionChecking {
public:
    virtual ~PermissionChecking() = default;

    virtual bool hasScreenRecording() = 0;
    // Asks the desktop, which may take a moment; a desktop that does not
    // answer within a short time counts as no.
    virtual QCoro::Task<bool> hasAccessibility() = 0;
    // Calls `changed` on the main thread whenever accessibility may have
    // changed, for as long as the returned object lives, so that a caller
    // that keeps the answer asks again only then.
    virtual std::unique_ptr<QObject> watchAccessibility(std::function<void()> changed) = 0;
    virtual bool hasMicrophone() = 0;
    // Whether the user has yet to be asked for the microphone.
    virtual bool microphoneIsUndetermined() = 0;
    // Whether microphone access is denied or restricted.
    virtual bool microphoneWasDenied() = 0;

    // Asks for screen capture where the desktop has a prompt and says whether
    // it is granted now.
    virtual bool requestScreenRecording() = 0;
    // Asks for accessibility; the answer is read later with hasAccessibility().
    virtual QCoro::Task<void> requestAccessibility() = 0;
    virtual QCoro::Task<bool> requestMicrophone() = 0;

    // Open the desktop's settings page of the permission; false, with the
    // reason logged, when it has none to open.
    virtual bool openScreenRecordingSettings() = 0;
    virtual bool openAccessibilitySettings() = 0;
    virtual bool openMicrophoneSettings() = 0;

    // Screen recording, accessibility and microphone, in that order, stopping
    // at the first that is missing.
    QCoro::Task<bool> hasAll();
};

} // namespace velkin
