#pragma once

#include "Audio/PulseAudioRecords.h"

#include <QObject>
#include <QString>
#include <QTimer>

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
// Used from the main thread, which it never makes wait on the server: it
// keeps what the server last told of its devices, defaults and recordings,
// asked again on its event thread whenever the server says one changed, and
// every query answers from that at once. A query gives nothing while there
// is no server, before the server first told, and while it is silent: a
// server that left a question (or the connection) unanswered for
// `answerLimit` (stopped or hung, not gone) until it answers, when the
// change signals say that everything may have changed. The connection is
// made at once, again a second after the server went away, and never starts
// a server. The change signals come on the main thread, once what they tell
// is known, and only when it differs.
class PulseAudioClient : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds answerLimit { 2000 };
    // How soon a connection is tried again after the server went away.
    static constexpr std::chrono::milliseconds retryDelay { 1000 };

    explicit PulseAudioClient(QObject* parent = nullptr);
    ~PulseAudioClient() override;

    std::optional<PulseServerInfo> serverInfo();
    std::optional<QList<PulseSource>> sources();
    std::optional<PulseSink> sink(const QString& name);
    std::optional<QList<PulseSourceOutput>> sourceOutputs();

    // Asked of the server without waiting for its answer; a refusal is
    // logged with the server's reason.
    void setSinkMute(const QString& name, bool muted);
    // Sets every channel of the sink to `volume` (1 is the normal volume).
    void setSinkVolume(const QString& name, int channelCount, float volume);

Q_SIGNALS:
    // A capture device came, went or changed.
    void sourcesChanged();
    // A playback device came, went, or changed (port, volume, mute).
    void sinksChanged();
    // The server's settings changed, the default devices among them.
    void serverChanged();

private:
    // What one kind of question has been asked and not yet answered; asked
    // again once answered when the server told of a change meanwhile.
    struct Asking {
        bool isOpen = false;
        bool isWanted = false;
    };
    // What the server last told. Under the lock.
    struct Known {
        std::optional<PulseServerInfo> server;
        std::optional<QList<PulseSource>> sources;
        std::optional<QList<PulseSink>> sinks;
        std::optional<QList<PulseSourceOutput>> outputs;
    };
    using Signal = void (PulseAudioClient::*)();

    static void contextChanged(pa_context* context, void* self);
    // With the main loop locked.
    void connectLocked();
    void disconnectLocked();
    // Whether the server may be asked now: connected and not silent; starts
    // a connection when there is none, and asks whether the server is there
    // when nothing is asked of it.
    bool isAnsweringLocked();
    void subscribeLocked();
    void askServerLocked();
    void askSourcesLocked();
    void askSinksLocked();
    void askOutputsLocked();
    // Whether a question of that kind may go out now; else it goes out once
    // the open one is answered.
    static bool opens(Asking& asking);
    // Keeps an answer (nothing when it failed) and emits `changed` when it
    // differs; whether the question is to be asked again, as it was wanted
    // meanwhile.
    template<typename T>
    bool settleLocked(Asking& asking, std::optional<T> answer, std::optional<T>& known, Signal changed);
    // Asks for one of the lists through `request`, gathering its `Info`s
    // into `list` of what comes in, then of what is known.
    template<typename Info, auto convert, auto request, auto list, auto asking, auto changed>
    void askListLocked();
    void post(Signal changed);
    // Sends a change made by `send` (given the answer's callback and its
    // data), unless the server is not answering.
    void changeLocked(const std::function<pa_operation*(void (*)(pa_context*, int, void*), void*)>& send);
    // Main thread.
    void becomeSilent();
    void answered();
    void connectionEnded(const QString& problem);
    // Logs why there is no server when that changes; empty: connected.
    void noteProblem(const QString& problem);

    pa_threaded_mainloop* m_mainloop = nullptr;
    // Under the lock.
    pa_context* m_context = nullptr;
    std::chrono::steady_clock::time_point m_connectingSince;
    // Since when a question of whether the server is there is unanswered.
    std::optional<std::chrono::steady_clock::time_point> m_unansweredSince;
    Known m_known;
    // The lists being gathered from the server's answers.
    Known m_incoming;
    Asking m_askingServer;
    Asking m_askingSources;
    Asking m_askingSinks;
    Asking m_askingOutputs;
    // Main thread.
    bool m_isSilent = false;
    // Why the last connection failed; empty while connected.
    QString m_problem;
    QTimer m_retry;
};

} // namespace velkin
