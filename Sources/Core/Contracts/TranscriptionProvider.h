#pragma once

#include "Core/Contracts/TranscriptionSession.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// Opens speech-to-text sessions; each listening turn starts its own.
class TranscriptionProvider {
public:
    virtual ~TranscriptionProvider() = default;

    // A new session, ready for audio. Throws when it cannot be opened. The
    // session is shared because the audio thread sends to it while the turn
    // holds it.
    virtual QCoro::Task<std::shared_ptr<TranscriptionSession>> startSession() = 0;
};

} // namespace velkin
