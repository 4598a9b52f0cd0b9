#include "TestSupport/FakeTranscriptionSession.h"

namespace velkin {

QCoro::Task<QString> FakeTranscriptionSession::finish()
{
    finished = true;
    if (failure)
        std::rethrow_exception(failure);
    // A copy: co_return moves from a member it is given.
    co_return QString(transcript);
}

} // namespace velkin
