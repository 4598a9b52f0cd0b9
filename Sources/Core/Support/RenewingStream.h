#pragma once

#include "Core/Support/CancelToken.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QObject>

#include <algorithm>
#include <coroutine>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace velkin {

// A stream of events from a producer that outlives its consumers. It keeps
// only the newest `limit` undelivered elements, and when its consumer stops
// listening it quietly prepares a fresh stream for the next consumer instead
// of staying dead.
//
// send() may come from any thread and never blocks; the consumer iterates on
// the thread that made the RenewingStream (its wake-ups are queued there):
//
//     auto clicks = m_clicks.stream(stop);
//     QCORO_FOREACH(const QPointF& point, clicks) { ... }
//
// A consumer stops listening by cancelling the token it passed to stream()
// or by destroying the generator; either way the next stream() or send()
// starts a fresh stream. reset() ends the consumer's loop normally and drops
// what was buffered.
template<typename T>
class RenewingStream {
public:
    explicit RenewingStream(qsizetype bufferingNewest)
        : m_shared(std::make_shared<Shared>(std::max<qsizetype>(bufferingNewest, 0)))
    {
    }

    ~RenewingStream()
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->finish(*m_shared->current);
    }

    RenewingStream(const RenewingStream&) = delete;
    RenewingStream& operator=(const RenewingStream&) = delete;

    // The stream to iterate; a fresh one when the previous one was left by
    // its consumer. One consumer at a time.
    QCoro::AsyncGenerator<T> stream(CancelToken stop = {})
    {
        std::shared_ptr<Channel> channel;
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->renewIfEnded();
            channel = m_shared->current;
        }
        return iterate(m_shared, std::move(channel), std::move(stop));
    }

    // Delivers the element into the current stream (a fresh one when the
    // previous one was left); when the buffer is full the oldest is dropped.
    void send(T element)
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->renewIfEnded();
        Channel& channel = *m_shared->current;
        channel.buffer.push_back(std::move(element));
        // With no room at all, an element still reaches a consumer that waits.
        const auto keep = std::max<qsizetype>(m_shared->limit, channel.listener && channel.listener->waiter ? 1 : 0);
        while (qsizetype(channel.buffer.size()) > keep)
            channel.buffer.pop_front();
        m_shared->wake(channel);
    }

    // Ends the current stream (its consumer's loop ends normally) and puts a
    // fresh, empty one in its place. A reset stream does not count as left by
    // its consumer.
    void reset()
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->finish(*m_shared->current);
        m_shared->current = std::make_shared<Channel>();
        m_shared->ended = false;
    }

private:
    // The consumer's side of one channel, shared with queued wake-ups that
    // may arrive after the consumer is gone.
    struct Listener {
        std::coroutine_handle<> waiter;
        bool stopped = false;
        bool alive = true;
    };

    struct Channel {
        std::deque<T> buffer;
        bool finished = false;
        std::shared_ptr<Listener> listener;
    };

    struct Shared {
        explicit Shared(qsizetype limit) : limit(limit), current(std::make_shared<Channel>()) { }

        void renewIfEnded()
        {
            if (!ended)
                return;
            ended = false;
            current = std::make_shared<Channel>();
        }

        void finish(Channel& channel)
        {
            channel.finished = true;
            channel.buffer.clear();
            wake(channel);
        }

        // Resumes a waiting consumer on its own thread, at the next turn.
        void wake(Channel& channel)
        {
            if (!channel.listener || !channel.listener->waiter)
                return;
            std::weak_ptr<Listener> listener = channel.listener;
            QMetaObject::invokeMethod(&context, [this, listener] { resume(listener); }, Qt::QueuedConnection);
        }

        // Runs on the consumer's thread; `context` is destroyed with this
        // object, taking queued calls with it.
        void resume(const std::weak_ptr<Listener>& weak)
        {
            std::coroutine_handle<> waiter;
            if (const auto listener = weak.lock()) {
                std::lock_guard lock(mutex);
                if (listener->alive)
                    waiter = std::exchange(listener->waiter, {});
            }
            if (waiter)
                waiter.resume();
        }

        std::mutex mutex;
        const qsizetype limit;
        std::shared_ptr<Channel> current;
        bool ended = false;
        QObject context;
    };

    // Registers the consumer on its channel for the life of one generator,
    // and marks the channel left when the generator ends or is destroyed
    // while its channel is still the current one and was not reset.
    class Subscription {
    public:
        Subscription(std::shared_ptr<Shared> shared, std::shared_ptr<Channel> channel)
            : m_shared(std::move(shared))
            , m_channel(std::move(channel))
            , m_listener(std::make_shared<Listener>())
        {
            std::lock_guard lock(m_shared->mutex);
            m_channel->listener = m_listener;
        }

        ~Subscription()
        {
            std::lock_guard lock(m_shared->mutex);
            m_listener->alive = false;
            m_listener->waiter = {};
            if (m_channel->listener == m_listener)
                m_channel->listener.reset();
            if (!m_channel->finished && m_shared->current == m_channel)
                m_shared->ended = true;
        }

        void stop(const CancelToken& token)
        {
            std::weak_ptr<Listener> weak = m_listener;
            token.onCancel(&m_shared->context, [shared = m_shared.get(), weak] {
                if (const auto listener = weak.lock()) {
                    std::lock_guard lock(shared->mutex);
                    listener->stopped = true;
                }
                shared->resume(weak);
            });
        }

        // Whether this consumer is done: it stopped, or the stream ended.
        bool isOver()
        {
            std::lock_guard lock(m_shared->mutex);
            return m_listener->stopped || m_channel->finished;
        }

        std::optional<T> take()
        {
            std::lock_guard lock(m_shared->mutex);
            if (m_listener->stopped || m_channel->buffer.empty())
                return std::nullopt;
            T element = std::move(m_channel->buffer.front());
            m_channel->buffer.pop_front();
            return element;
        }

        // Suspends until something may have changed; a wake-up can come
        // late, after the element it announced was taken, so callers look
        // again.
        auto change()
        {
            class Change {
            public:
                explicit Change(Subscription& subscription) : m_subscription(subscription) { }
                bool await_ready() { return m_subscription.isReady(); }
                bool await_suspend(std::coroutine_handle<> waiter) { return m_subscription.wait(waiter); }
                void await_resume() const noexcept { }

            private:
                Subscription& m_subscription;
            };
            return Change(*this);
        }

    private:
        bool isReadyLocked() const { return m_listener->stopped || m_channel->finished || !m_channel->buffer.empty(); }

        bool isReady()
        {
            std::lock_guard lock(m_shared->mutex);
            return isReadyLocked();
        }

        bool wait(std::coroutine_handle<> waiter)
        {
            std::lock_guard lock(m_shared->mutex);
            if (isReadyLocked())
                return false;
            m_listener->waiter = waiter;
            return true;
        }

        std::shared_ptr<Shared> m_shared;
        std::shared_ptr<Channel> m_channel;
        std::shared_ptr<Listener> m_listener;
    };

    static QCoro::AsyncGenerator<T> iterate(std::shared_ptr<Shared> shared, std::shared_ptr<Channel> channel,
                                            CancelToken stop)
    {
        Subscription subscription(std::move(shared), std::move(channel));
        subscription.stop(stop);
        while (!subscription.isOver()) {
            if (auto element = subscription.take())
                co_yield std::move(*element);
            else
                co_await subscription.change();
        }
    }

    std::shared_ptr<Shared> m_shared;
};

} // namespace velkin
