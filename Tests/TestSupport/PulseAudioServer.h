#pragma once

#include "TestSupport/TestProcess.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace velkin {

// A private PulseAudio server in a temporary runtime folder, with one null
// sink ("velkin-test-sink") so that playback has somewhere to go. Hand it to
// the code under test through PULSE_SERVER (and XDG_RUNTIME_DIR); stopped
// when the object goes.
//
// Or PipeWire's server of the same protocol, as a stock Debian 12 desktop
// runs it: pipewire, its session manager wireplumber and pipewire-pulse,
// which need the session bus of `base` (DBUS_SESSION_BUS_ADDRESS).
class PulseAudioServer {
public:
    enum class Kind { PulseAudio, PipeWire };

    explicit PulseAudioServer(Kind kind = Kind::PulseAudio,
        const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment());
    ~PulseAudioServer();

    // Kills the server (SIGKILL, each of its processes) and waits until it
    // is gone, as a crash or a restart of the desktop's sound takes it away.
    void kill();
    // Starts it again in the same runtime folder, at the same address, with
    // the test sink only: sources added before are gone, as after a real
    // restart. Throws TestEnvironmentError when it does not answer.
    void start();

    // Runs every thread of the server at the lowest priority of ordinary
    // work (nice 19), so that while other work keeps the processors busy it
    // answers a few hundred milliseconds late, as a sound server starved of
    // processor time does on a loaded machine. Its answers still come: run
    // only when no other work wants a processor (SCHED_IDLE), it made no
    // progress at all for seconds on a machine already loaded twice over,
    // which the program rightly takes for a server that has hung.
    void answerLate() const;

    // "unix:/…/pulse/native".
    QString server() const;
    QString runtimeFolder() const { return m_runtime.path(); }
    // The process that speaks the protocol, for a test that stops and
    // continues it.
    qint64 pid() const { return m_daemons.back()->pid(); }
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
    // Runs pactl against this server and returns its standard output; throws
    // TestEnvironmentError when it fails.
    QByteArray pactl(const QStringList& arguments) const;

    // Loads a module ("module-remap-source", "source_name=mic", …) and returns
    // its index, for unloadModule; throws TestEnvironmentError when it fails.
    int loadModule(const QString& module, const QStringList& arguments) const;
    void unloadModule(int index) const;
    // A source that hears whatever plays on the test sink, like a microphone
    // in front of a speaker. `properties` are extra "key=value" pairs of its
    // description (values without spaces), such as "device.class=sound".
    // The test sink is kept running from then on, so that the source streams
    // from the moment a recording starts, as a microphone does: an idle null
    // sink renders in blocks of 2 s, and a recording that starts in one
    // hears nothing until it ends.
    int addListeningSource(const QString& name, const QString& description, const QStringList& properties = {}) const;
    // Plays a sound file on the test sink in real time; stopping the process
    // stops the sound.
    std::unique_ptr<TestProcess> play(const QString& file) const;

    static QString sinkName() { return QStringLiteral("velkin-test-sink"); }

private:
    void makeSinkTheDefault() const;
    void keepSinkRunning() const;

    const Kind m_kind;
    QProcessEnvironment m_base;
    QTemporaryDir m_runtime;
    // In the order started; stopped in the reverse.
    std::vector<std::unique_ptr<TestProcess>> m_daemons;
    // Silence played on the test sink at a low latency.
    mutable std::unique_ptr<TestProcess> m_keepAlive;
};

} // namespace velkin
