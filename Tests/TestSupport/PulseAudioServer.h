#pragma once

#include "TestSupport/TestProcess.h"

#include <QTemporaryDir>

#include <memory>

namespace velkin {

// A private PulseAudio server in a temporary runtime folder, with one null
// sink ("velkin-test-sink") so that playback has somewhere to go. Hand it to
// the code under test through PULSE_SERVER (and XDG_RUNTIME_DIR); stopped
// when the object goes.
class PulseAudioServer {
public:
    PulseAudioServer();
    ~PulseAudioServer();

    // "unix:/…/pulse/native".
    QString server() const;
    QString runtimeFolder() const { return m_runtime.path(); }
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
    // Runs pactl against this server and returns its standard output; throws
    // TestEnvironmentError when it fails.
    QByteArray pactl(const QStringList& arguments) const;

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<TestProcess> m_daemon;
};

} // namespace velkin
