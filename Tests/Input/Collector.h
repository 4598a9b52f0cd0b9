#pragma once

#include "TestSupport/RunAsync.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QList>

#include <QCoro/QCoroAsyncGenerator>

#include <memory>

namespace velkin {

// Reads a stream in the background into a list, as a long-lived consumer of
// the application would.
template<typename T>
class Collector {
public:
    explicit Collector(QCoro::AsyncGenerator<T> stream)
        : m_items(std::make_shared<QList<T>>())
    {
        collect(std::move(stream), m_items);
    }

    const QList<T>& items() const { return *m_items; }
    qsizetype count() const { return m_items->size(); }

    // Runs the event loop until `count` elements have come; false, with the
    // test failed, when they don't come in time.
    bool waitFor(qsizetype count, std::chrono::milliseconds watchdog = std::chrono::seconds(5)) const
    {
        return runUntil([this, count] { return m_items->size() >= count; }, watchdog);
    }

private:
    static QCoro::Task<void> collect(QCoro::AsyncGenerator<T> stream, std::shared_ptr<QList<T>> items)
    {
        // QCORO_FOREACH cannot name a dependent type.
        auto element = co_await stream.begin();
        while (element != stream.end()) {
            items->append(*element);
            co_await ++element;
        }
    }

    std::shared_ptr<QList<T>> m_items;
};

// Runs the event loop for a while, to give what should not come the time
// to come.
inline void runFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets queued deliveries run, so that whatever was sent has reached its
// consumer.
inline void deliver()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

} // namespace velkin
