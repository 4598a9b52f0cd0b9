#pragma once

#include <QPointF>

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// The user's clicks during one walkthrough, read from one stream for the
// whole run, so that clicks made while nobody waits are kept for the next
// wait. One wait at a time.
class ClickReader {
public:
    explicit ClickReader(QCoro::AsyncGenerator<QPointF> clicks);

    // The next click; nothing once the stream has ended.
    QCoro::Task<std::optional<QPointF>> next();

private:
    QCoro::AsyncGenerator<QPointF> m_clicks;
    QCoro::AsyncGeneratorIterator<QPointF> m_position { nullptr };
    bool m_started = false;
};

} // namespace velkin
