#pragma once

#include <QList>
#include <QtGlobal>

namespace velkin::MicrophoneUse {

// One process of the audio system's list.
struct Process {
    qint32 pid = 0;
    // The audio system reports it as running audio input.
    bool isRunningInput = false;

    bool operator==(const Process&) const = default;
};

// Whether a process other than this application records; the application's
// own recording never makes the computer quiet.
bool anotherAppIsCapturing(const QList<Process>& processes, qint32 ownPID);

} // namespace velkin::MicrophoneUse
