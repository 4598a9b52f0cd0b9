#pragma once

#include "Core/Support/CancelToken.h"
#include "Core/Support/SharedTask.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// The words of a runner's steps, said one after another in the order they
// were queued while the loop goes on. Once the run is cancelled, words not
// yet handed over are dropped.
class SpeechChain {
public:
    SpeechChain(std::function<QCoro::Task<void>(QString)> say, CancelToken cancel);

    void queue(QString words);

    // Ends once every queued line has been handed over or dropped.
    QCoro::Task<void> finished() const;

private:
    std::function<QCoro::Task<void>(QString)> m_say;
    CancelToken m_cancel;
    SharedTask<void> m_last;
};

} // namespace velkin
