#pragma once

#include "Core/Contracts/RunnerCallbacks.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/SharedTask.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace velkin {

// The words of a runner's steps, said one after another in the order they
// were queued while the loop goes on. Once the run is cancelled, words not
// yet handed over are dropped.
class SpeechChain {
public:
    // Talks through the turn's `say` and `waitForSpeech`.
    SpeechChain(RunnerCallbacks callbacks, CancelToken cancel);

    void queue(QString words);

    // The run's last line: said after every queued one, and over once all
    // of it has been heard.
    QCoro::Task<void> end(QString line);

private:
    RunnerCallbacks m_callbacks;
    CancelToken m_cancel;
    SharedTask<void> m_last;
};

} // namespace velkin
