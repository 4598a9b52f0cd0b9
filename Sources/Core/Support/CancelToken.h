#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

namespace velkin {

namespace detail {

// The shared state of a cancel token. A QObject so that the wake-up reaches
// each listener on its own thread through Qt's queued delivery, and is
// dropped when the listener is gone.
class CancelState final : public QObject {
    Q_OBJECT
public:
    std::atomic<bool> isCancelled { false };

Q_SIGNALS:
    void cancelled();
};

} // namespace detail

// Cooperative cancellation, shared by copies. Cancelling is idempotent and
// safe from any thread. Asynchronous code checks `isCancelled()` after each
// `co_await`; waits that take a token (`Sleeper::sleep`) end early when it is
// cancelled, without an error.
class CancelToken {
public:
    CancelToken();

    void cancel() const;
    bool isCancelled() const;

    // Calls `action` once on `receiver`'s thread after the token is cancelled:
    // always queued, also when it is cancelled already, so a cancel never
    // re-enters the code that called it. Nothing is called once `receiver` is
    // destroyed.
    void onCancel(QObject* receiver, std::function<void()> action) const;

private:
    std::shared_ptr<detail::CancelState> m_state;
};

} // namespace velkin
