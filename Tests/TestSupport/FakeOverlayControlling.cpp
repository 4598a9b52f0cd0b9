/*
 * Each call notes its name and arguments and then finishes without suspending, so a test can read
 * the records as soon as the call returns.
 */
#include "TestSupport/FakeOverlayControlling.h"

namespace velkin {

QCoro::Task<void> FakeOverlayControlling::flyToAndPoint(QPointF globalPoint, quint32 displayID, std::optional<QString> label)
{
    calls.append(QStringLiteral("flyToAndPoint"));
    Flight flight { globalPoint, displayID, std::move(label) };
    flights.append(std::move(flight));
    co_return;
}

QCoro::Task<void> FakeOverlayControlling::returnHome(std::optional<double> duration)
{
    calls.append(QStringLiteral("returnHome"));
    homeFlights.append(duration);
    co_return;
}

QCoro::Task<void> FakeOverlayControlling::draw(Annotation annotation)
{
    calls.append(QStringLiteral("draw"));
    // Kept apart from `shown`, so clearAnnotations() does not remove it.
    drawn.append(std::move(annotation));
    co_return;
}

} // namespace velkin
