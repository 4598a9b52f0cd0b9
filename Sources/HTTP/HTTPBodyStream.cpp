/*
 * Passes body pieces from a producer to one waiting consumer through a State that both ends hold
 * by shared pointer. The Sink queues pieces and marks the end; next() empties the queue and, when
 * it has nothing to give, leaves a one-shot in `arrival` for wake() to settle.
 */
#include "HTTP/HTTPBodyStream.h"

namespace velkin {

void HTTPBodyStream::State::wake()
{
    // Emptied before it is resolved, since the consumer may resume inside resolve() and set a new
    // arrival for its next wait.
    if (arrival) {
        auto waiting = std::move(*arrival);
        arrival.reset();
        waiting.resolve(true);
    }
}

void HTTPBodyStream::Sink::push(QByteArray piece) const
{
    if (m_state->ended || m_state->dropped)
        return;
    m_state->pieces.push_back(std::move(piece));
    m_state->wake();
}

void HTTPBodyStream::Sink::end() const
{
    if (m_state->ended)
        return;
    m_state->ended = true;
    m_state->wake();
}

void HTTPBodyStream::Sink::fail(std::exception_ptr error) const
{
    if (m_state->ended)
        return;
    m_state->ended = true;
    m_state->error = std::move(error);
    m_state->wake();
}

std::pair<HTTPBodyStream, HTTPBodyStream::Sink> HTTPBodyStream::make(std::function<void()> onDrop)
{
    auto state = std::make_shared<State>();
    state->onDrop = std::move(onDrop);
    return { HTTPBodyStream(state), Sink(state) };
}

HTTPBodyStream& HTTPBodyStream::operator=(HTTPBodyStream&& other) noexcept
{
    if (this != &other) {
        drop();
        m_state = std::move(other.m_state);
    }
    return *this;
}

HTTPBodyStream::~HTTPBodyStream()
{
    drop();
}

void HTTPBodyStream::drop()
{
    if (!m_state || m_state->dropped)
        return;
    m_state->dropped = true;
    m_state->pieces.clear();
    // Taken out first, so the action runs at most once.
    const auto onDrop = std::exchange(m_state->onDrop, {});
    if (!m_state->ended && onDrop)
        onDrop();
}

QCoro::Task<std::optional<QByteArray>> HTTPBodyStream::next()
{
    // Holds the State through the wait even if the stream is moved or destroyed meanwhile.
    const auto state = m_state;
    while (state->pieces.empty() && !state->ended) {
        state->arrival.emplace();
        const OneShot<bool> arrival = *state->arrival;
        co_await arrival;
    }
    // Queued pieces go out before the end or the error is told.
    if (!state->pieces.empty()) {
        QByteArray piece = std::move(state->pieces.front());
        state->pieces.pop_front();
        co_return piece;
    }
    if (state->error)
        std::rethrow_exception(state->error);
    co_return std::nullopt;
}

} // namespace velkin
