#pragma once

#include "Core/Support/CancelToken.h"

#include <QObject>

#include <coroutine>
#include <deque>
#include <memory>
#include <utility>

namespace velkin {

// A first-in-first-out lock for coroutines on one thread. A waiter is
// resumed from the event loop, never inside the release that hands it the
// lock. A waiter whose token is cancelled before its turn leaves the queue
// at once and gets CancelledError, without the lock.
//
//     auto held = co_await m_serial.lock(cancel);   // released when `held` goes
class AsyncSerial {
public:
    class Held {
    public:
        explicit Held(AsyncSerial* serial) : m_serial(serial) { }
        Held(Held&& other) noexcept : m_serial(std::exchange(other.m_serial, nullptr)) { }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        Held& operator=(Held&&) = delete;
        ~Held()
        {
            if (m_serial)
                m_serial->release();
        }

    private:
        AsyncSerial* m_serial;
    };

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        bool cancelled = false;
    };

public:
    class Awaiter {
    public:
        Awaiter(AsyncSerial* serial, CancelToken cancel) : m_serial(serial), m_cancel(std::move(cancel)) { }
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle);
        // Throws CancelledError for a waiter that left the queue.
        Held await_resume() const;

    private:
        AsyncSerial* m_serial;
        CancelToken m_cancel;
        std::shared_ptr<Waiter> m_waiter;
    };

    bool isBusy() const { return m_isBusy; }
    qsizetype waiting() const { return qsizetype(m_waiters.size()); }

    Awaiter lock(CancelToken cancel = {}) { return Awaiter(this, std::move(cancel)); }

private:
    void release();
    void leave(const std::shared_ptr<Waiter>& waiter);

    bool m_isBusy = false;
    std::deque<std::shared_ptr<Waiter>> m_waiters;
    // Resumes waiters from the event loop; pending ones are dropped with it.
    QObject m_context;
};

} // namespace velkin
