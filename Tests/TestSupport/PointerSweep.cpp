/*
 * Writes the whole sweep into one xdotool command line, a move and a sleep for each step, and
 * starts it as a child process.
 */
#include "TestSupport/PointerSweep.h"

#include <algorithm>
#include <cstdlib>

namespace velkin {

PointerSweep::PointerSweep(const XServer& server, int left, int right, int y, std::chrono::seconds length)
{
    constexpr int stepsPerSecond = 60;
    constexpr int stride = 36;
    // At least 1, since the remainder below divides by twice the span.
    const int span = std::max(1, right - left);
    const auto steps = length.count() * stepsPerSecond;
    QStringList sweep;
    for (qint64 step = 0; step < steps; ++step) {
        // Out along the line and back: a triangle wave over twice its span.
        const auto travelled = int((step * stride) % (2 * span));
        // With left 0 and right 360, step 15 has travelled 540, so x is 360 - 180 = 180, on the
        // way back.
        const int x = left + span - std::abs(travelled - span);
        sweep << QStringLiteral("mousemove") << QString::number(x) << QString::number(y) << QStringLiteral("sleep")
              << QString::number(1.0 / stepsPerSecond, 'f', 4);
    }
    m_mover = std::make_unique<TestProcess>(QStringLiteral("xdotool"), sweep, server.environment());
}

} // namespace velkin
