/*
 * Opens scripted transcription sessions for tests, keeping a shared pointer to each so a test can
 * inspect it afterwards.
 */
#include "TestSupport/FakeTranscriptionProvider.h"

namespace velkin {

QCoro::Task<std::shared_ptr<TranscriptionSession>> FakeTranscriptionProvider::startSession()
{
    if (failure)
        std::rethrow_exception(failure);
    auto session = std::make_shared<FakeTranscriptionSession>();
    session->transcript = transcript;
    sessions.append(session);
    co_return session;
}

} // namespace velkin
