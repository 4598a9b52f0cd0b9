#pragma once

#include "Core/Contracts/BuddyMode.h"
#include "Core/Contracts/MicrophoneCapturing.h"
#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Input/HotkeyEvent.h"
#include "Core/Microphone/MicrophoneRelay.h"
#include "Core/Microphone/SessionAudio.h"
#include "Core/Support/SharedTask.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class Sleeper;

// Fills one of the application's own text fields by voice: while the owner
// routes the talk keys here, a press opens the microphone and a
// speech-to-text session, and the release hands the final transcript to
// `onTranscript`. It shows the companion listening, then thinking, and the
// level. A transcript that comes back while a newer press already listens
// is held over and put in front of the next one delivered, so nothing said
// is lost. One per application, on the main thread.
class FieldListener final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // A fresh provider for each press, with the settings of that moment.
        std::function<std::shared_ptr<TranscriptionProvider>()> makeTranscriptionProvider;
        // The application's one microphone.
        MicrophoneCapturing& microphone;
        // The companion's and the notch's mode.
        std::function<void(const BuddyMode&)> setActivity;
        std::function<void(double)> setAudioLevel;
        std::function<void(QString)> onTranscript;
        Sleeper& sleeper;
    };

    explicit FieldListener(Dependencies dependencies, QObject* parent = nullptr);
    ~FieldListener() override;

    // A press begins listening, its release ends it; a second press while
    // listening and a release while not are ignored.
    void handleHotkey(HotkeyEvent event);

    bool isListening() const { return m_isListening; }

private:
    using Opening = SharedTask<std::shared_ptr<TranscriptionSession>>;

    void begin();
    void finish();
    void received(const QByteArray& chunk, int generation);
    QCoro::Task<void> deliver(std::optional<Opening> opening);

    Dependencies m_dependencies;
    bool m_isListening = false;
    int m_generation = 0;
    // The latest press's audio and the opening of its session.
    std::shared_ptr<SessionAudio> m_audio;
    std::optional<Opening> m_opening;
    QString m_heldOver;
    MicrophoneRelay m_relay;
};

} // namespace velkin
