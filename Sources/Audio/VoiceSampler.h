#pragma once

#include "Audio/SentenceAudioPlayer.h"
#include "Core/Settings/SampleGate.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// Speaks a voice's sample line at a chosen speed, so that the user can hear
// a voice before choosing it. Only the newest request plays: a newer play or
// a stop drops whatever an older one still fetches, and its end is never
// reported. Main thread.
class VoiceSampler final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // The audio of `line` spoken in the voice; throws when it cannot be
        // made.
        std::function<QCoro::Task<QByteArray>(QString voiceID, QString line)> synthesize;
    };

    explicit VoiceSampler(Dependencies dependencies, QObject* parent = nullptr);
    ~VoiceSampler() override;

    // Replaces any sample in progress. `finished` is called once when this
    // sample has played out or failed, unless a newer play or a stop came
    // first.
    void play(const QString& voiceID, double rate, std::function<void()> finished);
    // Silences the sample at once; its `finished` is dropped, not called.
    void stop();

private:
    QCoro::Task<void> fetchAndPlay(int ticket, QString voiceID, QString line);
    void finish(int ticket);

    Dependencies m_dependencies;
    SentenceAudioPlayer m_player;
    SampleGate m_gate;
    std::function<void()> m_finished;
    double m_rate = 1;
    // The ticket of the sample the player plays.
    int m_playerTicket = 0;
};

} // namespace velkin
