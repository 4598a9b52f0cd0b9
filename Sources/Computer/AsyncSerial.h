#pragma once

#include <QObject>

#include <coroutine>
#include <deque>
#include <utility>

namespace velkin {

// A first-in-first-out lock for coroutines on one thread. A waiter is
// resumed from the event loop, never inside the release that hands it the
// lock, and cannot leave the queue before its turn.
//
//     auto held = co_await m_serial.lock();   // released when `held` goes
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

    bool isBusy() const { return m_isBusy; }

    auto lock()
    {
        struct Awaiter {
            AsyncSerial* serial;
            bool await_ready() const noexcept
            {
                if (serial->m_isBusy)
                    return false;
                serial->m_isBusy = true;
                return true;
            }
            void await_suspend(std::coroutine_handle<> waiter) { serial->m_waiters.push_back(waiter); }
            Held await_resume() const noexcept { return Held(serial); }
        };
        return Awaiter { this };
    }

private:
    void release();

    bool m_isBusy = false;
    std::deque<std::coroutine_handle<>> m_waiters;
    // Resumes waiters from the event loop; pending ones are dropped with it.
    QObject m_context;
};

} // namespace velkin
