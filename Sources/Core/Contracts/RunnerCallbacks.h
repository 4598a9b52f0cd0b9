#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// How a runner of a voice turn talks and shows what it does. The callbacks
// belong to the turn that started the run: once a newer turn has begun they
// say and show nothing.
struct RunnerCallbacks {
    // Queues a progress line behind what is already playing and returns
    // without waiting for it to be heard.
    std::function<QCoro::Task<void>(QString)> say;
    // Ends when everything queued has been heard.
    std::function<QCoro::Task<void>()> waitForSpeech;
    // The app the runner works in now.
    std::function<void(QString)> showActing;
};

} // namespace velkin
