#include "Core/HomeLayout/ChatOrnaments.h"

#include "Core/HomeLayout/Easing.h"

#include <cmath>
#include <numbers>

namespace velkin::ChatOrnaments {

namespace {

double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000;
}

} // namespace

std::optional<double> thumbsUpScale(const QDateTime& givenAt, const QDateTime& now)
{
    const double t = Easing::progress(secondsBetween(givenAt, now) - thumbsUpDelay, thumbsUpPop);
    if (!(t > 0))
        return std::nullopt;
    const double rest = 1 - t;
    return 0.3 + 0.7 * (1 - rest * rest * rest * std::cos(1.5 * std::numbers::pi * t));
}

QDateTime thumbsUpSettles(const QDateTime& givenAt)
{
    return givenAt.addMSecs(qint64((thumbsUpDelay + thumbsUpPop) * 1000));
}

std::optional<double> jumpRingProgress(const std::optional<QDateTime>& startedAt, const QDateTime& now)
{
    if (!startedAt)
        return std::nullopt;
    const double elapsed = secondsBetween(*startedAt, now);
    if (elapsed < 0 || elapsed >= jumpRingSweep)
        return std::nullopt;
    return Easing::progress(elapsed, jumpRingSweep);
}

} // namespace velkin::ChatOrnaments
