#pragma once

#include "Core/Contracts/AudioPlaying.h"
#include "Core/Contracts/BuddyMode.h"
#include "Core/Contracts/InterviewAction.h"
#include "Core/Contracts/InterviewEvent.h"
#include "Core/Contracts/InterviewStatus.h"
#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Contracts/MicrophoneCapturing.h"
#include "Core/Contracts/SpeechSynthesisProvider.h"
#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Conversation/ConversationHistory.h"
#include "Core/Input/HotkeyEvent.h"
#include "Core/Microphone/MicrophoneRelay.h"
#include "Core/Microphone/SessionAudio.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/SharedTask.h"
#include "Core/Tour/InterviewPrompt.h"
#include "Session/ReplyItemQueue.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class Clock;
class Sleeper;

// The spoken interview of the welcome tour. The companion introduces itself
// and asks a first question; the user answers by holding the talk keys, by
// clicking the card's pill, or by typing; the model reacts to each answer and
// asks the next question; after the last one a second request turns the
// conversation into a spoken closing and a few notes about the user, which
// are saved. An answer that asks to skip ends it, and what was said so far is
// still noted in the background.
//
// It draws nothing: the card learns what to show from the run's stream of
// events, and the companion and level meter move through the dependencies.
// Every piece of work remembers the run it belongs to and stops at its next
// await once that run is over, so nothing of a cancelled run reaches the
// card. One per application, on the main thread.
class InterviewSession final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // A fresh provider for each answer, with the settings of that moment.
        std::function<std::shared_ptr<TranscriptionProvider>()> makeTranscriptionProvider;
        std::function<std::shared_ptr<LanguageModelProvider>()> makeLanguageModelProvider;
        std::function<std::shared_ptr<SpeechSynthesisProvider>()> makeSpeechProvider;
        // Shared with the voice turns.
        MicrophoneCapturing& microphone;
        AudioPlaying& audioPlayer;
        std::function<void(const BuddyMode&)> setActivity;
        std::function<void(double)> setAudioLevel;
        std::function<bool()> isSpeechMuted;
        // Given a list that is never empty; whether the notes were kept.
        std::function<QCoro::Task<bool>(QStringList notes)> saveNotes;
        QString appName;
        double minimumHoldSeconds = 0.3;
        Sleeper& sleeper;
        Clock& clock;
    };

    using EventSink = std::function<void(const InterviewEvent&)>;

    explicit InterviewSession(Dependencies dependencies, QObject* parent = nullptr);
    ~InterviewSession() override;

    // A new run from the opening, its events to `events`; a run under way is
    // cancelled first.
    void start(EventSink events);
    // Ends the run at once and tells nothing more. Notes already being
    // written or saved still are.
    void cancel();
    // One edge of the talk keys.
    void handleHotkey(HotkeyEvent event);
    // The user's typing or pill click on the card.
    void perform(const InterviewAction& action);

    const InterviewStatus& status() const { return m_status; }

private:
    using Opening = SharedTask<std::shared_ptr<TranscriptionSession>>;

    bool isCurrent(int generation) const { return generation == m_generation; }
    void tell(int generation, const InterviewEvent& event);
    void moveTo(const InterviewStatus& status, int generation);
    void moveTo(const InterviewStatus& status);

    void beginListening(bool byClick);
    void received(const QByteArray& chunk, int generation);
    void stopListening();
    void finishListening();

    QCoro::Task<void> opening(int generation);
    QCoro::Task<void> turn(std::optional<QString> typed, std::optional<Opening> opening, int generation);
    QCoro::Task<void> reply(QString answer, int generation);
    QCoro::Task<void> speak(ReplyItemQueue lines, int generation, CancelToken stop);
    QCoro::Task<void> say(QStringList lines, int generation, bool clearing);
    QCoro::Task<void> missed(int generation, bool clearing);
    QCoro::Task<void> countFailure(int generation, bool clearing);
    QCoro::Task<void> skip(int generation);
    QCoro::Task<void> saveNotesOfSkipped(QList<ConversationTurn> history);
    QCoro::Task<void> wrapUp(int generation);
    void finish(bool savedNotes, int generation);

    LanguageModelRequest wrapUpRequest(const QList<ConversationTurn>& history) const;

    Dependencies m_dependencies;
    InterviewStatus m_status { InterviewStatus::GettingReady {} };
    EventSink m_sink;
    int m_generation = 0;
    // Cancelled with the run: ends its waits and model streams early.
    CancelToken m_run;
    QList<ConversationTurn> m_history;
    int m_replies = 0;
    int m_failures = 0;
    bool m_isListening = false;
    std::optional<QDateTime> m_pressedAt;
    // The current answer's audio and the opening of its session.
    std::shared_ptr<SessionAudio> m_audio;
    std::optional<Opening> m_opening;
    MicrophoneRelay m_relay;
};

} // namespace velkin
