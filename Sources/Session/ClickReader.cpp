/*
 * Turns an asynchronous stream of clicks into one-at-a-time waits, moving its iterator only when
 * the next click is asked for.
 */
#include "Session/ClickReader.h"

namespace velkin {

ClickReader::ClickReader(QCoro::AsyncGenerator<QPointF> clicks) : m_clicks(std::move(clicks)) { }

QCoro::Task<std::optional<QPointF>> ClickReader::next()
{
    if (!m_started) {
        m_started = true;
        m_position = co_await m_clicks.begin();
    } else if (m_position != m_clicks.end()) {
        // A stream that has ended is not advanced again.
        co_await ++m_position;
    }
    if (m_position == m_clicks.end())
        co_return std::nullopt;
    co_return std::optional<QPointF>(*m_position);
}

} // namespace velkin
