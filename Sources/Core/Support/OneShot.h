#pragma once

#include <QtGlobal>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace velkin {

// A value delivered once, by whoever has it, to the one coroutine that waits
// for it: a request waiting for its response, a wait for a browser redirect.
// The first resolve() or fail() settles it; later ones are ignored. Copies
// share the one value. The waiter is resumed inline, inside the call that
// settles it, so the settling code must not rely on its own state afterwards.
template<typename T>
class OneShot {
public:
    OneShot() : m_state(std::make_shared<State>()) { }

    bool isSettled() const { return m_state->settled; }

    // Whether both are copies of the one value.
    bool operator==(const OneShot& other) const { return m_state == other.m_state; }

    // Whether this call settled it.
    bool resolve(T value)
    {
        if (m_state->settled)
            return false;
        m_state->value.emplace(std::move(value));
        return settle();
    }

    bool fail(std::exception_ptr error)
    {
        if (m_state->settled)
            return false;
        m_state->error = std::move(error);
        return settle();
    }

    // Awaited by one coroutine at a time; gives the value or rethrows.
    auto operator co_await() const
    {
        class Awaiter {
        public:
            explicit Awaiter(std::shared_ptr<State> state) : m_state(std::move(state)) { }
            bool await_ready() const noexcept { return m_state->settled; }
            void await_suspend(std::coroutine_handle<> waiter)
            {
                Q_ASSERT(!m_state->waiter);
                m_state->waiter = waiter;
            }
            T await_resume()
            {
                if (m_state->error)
                    std::rethrow_exception(m_state->error);
                return std::move(*m_state->value);
            }

        private:
            std::shared_ptr<State> m_state;
        };
        return Awaiter(m_state);
    }

private:
    struct State {
        bool settled = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
    };

    bool settle()
    {
        m_state->settled = true;
        // Keeps the state alive while the waiter runs, should it drop the
        // last other copy.
        const auto state = m_state;
        if (const auto waiter = std::exchange(state->waiter, {}))
            waiter.resume();
        return true;
    }

    std::shared_ptr<State> m_state;
};

} // namespace velkin
