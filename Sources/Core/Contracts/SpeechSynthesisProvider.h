#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

namespace velkin {

// Turns sentences into speech.
class SpeechSynthesisProvider {
public:
    virtual ~SpeechSynthesisProvider() = default;

    // The spoken audio of one sentence, ready for the audio player. Throws
    // when synthesis fails.
    virtual QCoro::Task<QByteArray> synthesize(QString sentence) = 0;
};

} // namespace velkin
