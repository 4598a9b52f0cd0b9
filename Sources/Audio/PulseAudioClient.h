#pragma once

#include "Audio/PulseAudioRecords.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_operation;

namespace velkin {

// The application's one connection to the PulseAudio sound server (or the
// PipeWire server that speaks its protocol), for what Qt Multimedia does not
// say: what kind of device a source or sink is, the default devices, the
// output's port, mute and volume, other programs' recordings, and change
// events.
//
// Used from the main thread. Every query waits for the server's answer, at
// most `answerLimit`, and gives nothing when there is no server or it does
// not answer; the connection is made on first use and again after the server
// went away, and never starts a server. A server that let one wait run out
// (stopped or hung, not gone) is not waited on again: every query gives
// nothing at once until the server answers, and then the change signals
// say that everything may have changed. The change signals come on the main
// thread while connected.
class PulseAudioClient : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds answerLimit { 2000 };

    explicit PulseAudioClient(QObject* parent = nullptr);
    ~PulseAudioClient() override;

    // Connects when not connected; whether the server answers.
    bool connectToServer();

    std::optional<PulseServerInfo> serverInfo();
    std::optional<QList<PulseSource>> sources();
    std::optional<PulseSink> sink(const QString& name);
    std::optional<QList<PulseSourceOutput>> sourceOutputs();

    // 0 when done, else the server's error code (a PA_ERR value).
    int setSinkMute(const QString& name, bool muted);
    // Sets every channel of the sink to `volume` (1 is the normal volume).
    int setSinkVolume(const QString& name, int channelCount, float volume);

Q_SIGNALS:
    // A capture device came or went.
    void sourcesChanged();
    // A playback device came, went, or changed (port, volume, mute).
    void sinksChanged();
    // The server's settings changed, the default devices among them.
    void serverChanged();

private:
    void disconnectFromServer();
    // With the main loop locked: the server let a wait run out. Asks it
    // something whose answer ends the silence.
    void stopWaitingLocked();
    // Main thread: the server answered after it let a wait run out.
    void answered();
    void subscribeLocked();
    // With the main loop locked: waits until `done` holds or the answer limit
    // passes; whether it held.
    bool waitLocked(const std::function<bool()>& done);
    // With the main loop locked: waits for the operation; whether it ended
    // normally. Takes the operation's reference.
    bool awaitLocked(pa_operation* operation);
    int lastErrorLocked() const;
    // Logs why there is no server when that changes; empty: connected.
    void noteProblem(const QString& problem);

    pa_threaded_mainloop* m_mainloop = nullptr;
    pa_context* m_context = nullptr;
    bool m_isSubscribed = false;
    // The connection's wait ran out before it settled. Under the lock.
    bool m_isConnectionLate = false;
    // Since a wait ran out, until the server answers. Main thread.
    bool m_isSilent = false;
    // Why the last connection failed; empty while connected.
    QString m_problem;
};

} // namespace velkin
