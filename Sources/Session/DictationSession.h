#pragma once

#include "Core/Contracts/MicrophoneCapturing.h"
#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Dictation/DictationCopy.h"
#include "Core/Dictation/DictationGesture.h"
#include "Core/Dictation/DictationPill.h"
#include "Core/Dictation/InsertOutcome.h"
#include "Core/Microphone/MicrophoneRelay.h"
#include "Core/Microphone/SessionAudio.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/SharedTask.h"

#include <QObject>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class Sleeper;

struct DictationSessionConfig {
    // A dictation left running ends by itself, as if the user let go.
    std::chrono::milliseconds maximum { std::chrono::minutes(30) };
    // The clean-up wait: this much, and a little more per word.
    std::chrono::milliseconds cleanupTimeout { std::chrono::seconds(6) };
    std::chrono::milliseconds cleanupPerWord { 20 };
    // How long the pill stays after a tap.
    std::chrono::milliseconds tapLinger { 400 };
    std::chrono::milliseconds noteDuration { DictationCopy::noteDuration };
    // The longest wait for the speech-to-text session to open; the audio
    // heard meanwhile is held, for no longer than SessionAudio's hold.
    std::chrono::milliseconds openTimeout { std::chrono::seconds(8) };
};

// Puts spoken words into the focused text field of the application in
// front. A run listens from begin() to finish(), then waits for the final
// transcript, has the server clean it up when that answers in time, and
// pastes the result; while it runs it drives the notch's dictation pill and
// level, and it ends with the pill hidden or showing a short note. It does
// not read keys: the owner of the dictation gesture calls the four
// operations. One per application, on the main thread.
//
// Every run has a generation; a cancel, a failed start and a new begin
// raise it, and every late result of an older run is dropped.
class DictationSession final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // The application's one microphone, shared with the voice turns.
        MicrophoneCapturing& microphone;
        // A fresh provider for each run, with the settings of that moment.
        std::function<std::shared_ptr<TranscriptionProvider>()> makeTranscriptionProvider;
        // The server's clean-up of a transcript with the custom words; may
        // fail.
        std::function<QCoro::Task<QString>(QString text, QStringList words)> cleanUp;
        // Pastes into the focused field, or leaves the text on the clipboard.
        std::function<QCoro::Task<InsertOutcome>(QString text)> insert;
        // The custom words that may be sent.
        std::function<QStringList()> words;
        // The dictation pill; nothing hides it.
        std::function<void(std::optional<DictationPill>)> display;
        std::function<void(double)> setAudioLevel;
        // The run ended on its own (not cancelled).
        std::function<void()> onEnded;
        // The text just pasted.
        std::function<void(QString)> onPasted;
        Sleeper& sleeper;
    };

    using Config = DictationSessionConfig;

    DictationSession(Dependencies dependencies, Config config = {}, QObject* parent = nullptr);
    ~DictationSession() override;

    // Starts a run; a run in progress is stopped silently first.
    void begin(bool handsFree);
    // The run in progress goes on hands-free.
    void makeHandsFree();
    // Stops listening and inserts what was said; ignored without a run or
    // while finishing.
    void finish();
    // Abandons the run without inserting anything; ignored without a run.
    void cancel(DictationCancel reason);

    bool isRunning() const { return m_isRunning; }
    bool isHandsFree() const { return m_isHandsFree; }

private:
    QCoro::Task<std::shared_ptr<TranscriptionSession>> openSession(std::shared_ptr<TranscriptionProvider> provider,
        std::shared_ptr<SessionAudio> audio, int generation);
    void received(const QByteArray& chunk, int generation);
    void heard(double level, int generation);
    QCoro::Task<void> endAfterMaximum(int generation, CancelToken wake);
    QCoro::Task<void> complete(int generation);
    QCoro::Task<std::optional<QString>> cleanedText(QString text);
    void end(std::optional<QString> note);
    void show(std::optional<DictationPill> pill);
    void hideAfter(std::chrono::milliseconds delay);
    void failStart(int generation, QString note);
    void stopMicrophone();
    void stopWork();

    Dependencies m_dependencies;
    Config m_config;
    bool m_isRunning = false;
    bool m_isHandsFree = false;
    int m_generation = 0;
    int m_displayGeneration = 0;
    std::shared_ptr<SessionAudio> m_audio;
    std::optional<SharedTask<std::shared_ptr<TranscriptionSession>>> m_opening;
    bool m_isMicrophoneOn = false;
    bool m_isFinishing = false;
    // Wakes the timer that ends an overlong run.
    CancelToken m_maximumWake;
    MicrophoneRelay m_relay;
};

} // namespace velkin
