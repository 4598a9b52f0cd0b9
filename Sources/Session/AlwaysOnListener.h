#pragma once

#include "Core/Contracts/MicrophoneCapturing.h"
#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Microphone/MicrophoneRelay.h"
#include "Core/Microphone/SessionAudio.h"
#include "Core/Microphone/VoiceActivity.h"
#include "Core/Support/SharedTask.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class Sleeper;

// Lets the user talk to the companion without holding a key: it keeps a
// microphone of its own open, finds stretches of speech (utterances) in the
// levels, opens one speech-to-text session for each, fed with the 0.4 s
// heard before the speech was noticed and everything after, and hands each
// finished, non-empty transcript on, in the order spoken. Speaking over a
// busy companion asks for the turn to be cancelled; three failures in a row
// are reported once. It decides nothing about when it may run: the owner
// starts and stops it and reads its reports. One per application, on the
// main thread.
class AlwaysOnListener final : public QObject {
    Q_OBJECT
public:
    using TimePoint = VoiceActivity::TimePoint;

    static constexpr std::chrono::milliseconds preRoll { 400 };
    static constexpr int failuresToGiveUp = 3;
    // Readings are ignored this long after a pause, so that the end of
    // another feature's listening is not taken for speech.
    static constexpr std::chrono::milliseconds grace { 1000 };

    struct Dependencies {
        // A capture object of its own.
        MicrophoneCapturing& microphone;
        // Called once per utterance.
        std::function<std::shared_ptr<TranscriptionProvider>()> makeTranscriptionProvider;
        // Another voice feature has the microphone now.
        std::function<bool()> isPaused;
        // The companion is busy with a turn; asked when speech has lasted.
        std::function<bool()> isBuddyBusy;
        // A finished transcript, trimmed and not empty.
        std::function<void(QString)> onUtterance;
        std::function<void()> onBargeIn;
        // Whether an utterance is being heard.
        std::function<void(bool)> onHearingChanged;
        // The third failure in a row happened.
        std::function<void()> onRepeatedFailure;
        std::function<TimePoint()> now;
        // Each level while an utterance is heard, and 0 when it ends.
        std::function<void(double)> onLevel;
        Sleeper& sleeper;
    };

    explicit AlwaysOnListener(Dependencies dependencies, QObject* parent = nullptr);
    ~AlwaysOnListener() override;

    // Opens the microphone; does nothing when running. Throws the
    // microphone's error, and then stays stopped.
    void start();
    // Closes the microphone and drops the utterance being heard; one already
    // finishing still ends. Does nothing when stopped.
    void stop();

    bool isRunning() const { return m_isRunning; }

private:
    struct Utterance {
        std::shared_ptr<SessionAudio> audio;
        // The detector reported the end of speech.
        bool ended = false;
        // Abandoned: its transcript is never handed on.
        bool dropped = false;
    };
    struct RingEntry {
        QByteArray chunk;
        TimePoint at;
    };

    void receive(const QByteArray& chunk);
    void heard(double level);
    void beginUtterance();
    QCoro::Task<void> openUtterance(std::shared_ptr<Utterance> utterance,
        std::shared_ptr<TranscriptionProvider> provider);
    void failed(const std::shared_ptr<Utterance>& utterance, std::exception_ptr error);
    void endUtterance();
    void finishUtterance(const std::shared_ptr<Utterance>& utterance);
    QCoro::Task<void> handOn(std::shared_ptr<TranscriptionSession> session, std::shared_ptr<Utterance> utterance,
        std::optional<SharedTask<>> previous);
    void dropUtterance();
    void countFailure();

    Dependencies m_dependencies;
    bool m_isRunning = false;
    VoiceActivity m_activity;
    QList<RingEntry> m_ring;
    std::shared_ptr<Utterance> m_current;
    // The newest finishing task; each waits for the one before it.
    std::optional<SharedTask<>> m_lastFinish;
    bool m_wasPaused = false;
    std::optional<TimePoint> m_ignoreUntil;
    int m_failures = 0;
    MicrophoneRelay m_relay;
};

} // namespace velkin
