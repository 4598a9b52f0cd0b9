#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// Speaks an agent's news when no turn is in progress, so that it never cuts
// into a conversation. Called on the main thread.
class Announcing {
public:
    virtual ~Announcing() = default;

    // Waits until the voice is free, asks `shouldPlay` right before the line
    // would play, and calls `onStart` when it starts. True when the line was
    // spoken; false when `shouldPlay` said no or the wait was cancelled.
    virtual QCoro::Task<bool> announce(QString line, std::function<bool()> shouldPlay,
        std::function<void()> onStart) = 0;
};

} // namespace velkin
