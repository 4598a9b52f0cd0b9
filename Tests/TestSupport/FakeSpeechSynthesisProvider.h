#pragma once

#include "Core/Contracts/SpeechSynthesisProvider.h"

#include <QStringList>

#include <exception>

namespace velkin {

// Gives "audio:" followed by the sentence as the audio, or throws `failure`.
class FakeSpeechSynthesisProvider final : public SpeechSynthesisProvider {
public:
    std::exception_ptr failure;
    QStringList sentences;

    QCoro::Task<QByteArray> synthesize(QString sentence) override;
};

} // namespace velkin
