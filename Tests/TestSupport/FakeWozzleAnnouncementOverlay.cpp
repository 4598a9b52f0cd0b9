/*
 * Records each spawn flight and finishes without waiting for an animation to play.
 */
#include "TestSupport/FakeWozzleAnnouncementOverlay.h"

namespace velkin {

QCoro::Task<void> FakeWozzleAnnouncementOverlay::flySpawn(QString colorHex, QPointF to)
{
    Spawn spawn { std::move(colorHex), to };
    spawns.append(std::move(spawn));
    co_return;
}

} // namespace velkin
