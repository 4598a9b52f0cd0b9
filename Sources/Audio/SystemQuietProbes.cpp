/*
 * Supplies the quiet detector with probes that query the sound server and the process table when
 * called. The microphone probe holds a reference to the client, which must therefore outlive the
 * probes.
 */
#include "Audio/SystemQuietProbes.h"

#include "Audio/CameraUse.h"
#include "Audio/PulseAudioClient.h"
#include "Core/Wozzles/MicrophoneUse.h"

#include <QCoreApplication>

namespace velkin::SystemQuietProbes {

namespace {

bool anotherProgramRecords(PulseAudioClient& pulse)
{
    const auto outputs = pulse.sourceOutputs();
    if (!outputs)
        return false;
    QList<MicrophoneUse::Process> processes;
    for (const PulseSourceOutput& output : *outputs) {
        // A stream without a process id cannot be told from our own, so it is left out; a corked
        // one is passed on as not capturing.
        if (output.pid)
            processes.append({ *output.pid, !output.isCorked });
    }
    return MicrophoneUse::anotherAppIsCapturing(processes, qint32(QCoreApplication::applicationPid()));
}

} // namespace

QuietDetector::Probes make(PulseAudioClient& pulse)
{
    return {
        .microphoneInUse = [&pulse] { return anotherProgramRecords(pulse); },
        .cameraInUse =
            [] {
                return CameraUse::anotherProcessHoldsACamera(QStringLiteral("/proc"), QCoreApplication::applicationPid());
            },
        .screenSharing = [] { return false; },
        .focused = [] { return false; },
    };
}

} // namespace velkin::SystemQuietProbes
