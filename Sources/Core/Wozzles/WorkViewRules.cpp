#include "Core/Wozzles/WorkViewRules.h"

#include "Core/Support/ReferenceDate.h"
#include "Core/Wozzles/WozzleCopy.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace velkin::WorkViewRules {

QString symbol(const QString& line)
{
    const auto startsWithAny = [&](const QStringList& prefixes) {
        for (const QString& prefix : prefixes) {
            if (line.startsWith(prefix))
                return true;
        }
        return false;
    };
    if (line.startsWith(u"Running "))
        return QStringLiteral("terminal");
    if (startsWithAny({ QStringLiteral("Wrote "), QStringLiteral("Edited "), QStringLiteral("Deleted ") }))
        return QStringLiteral("doc");
    if (line.startsWith(u"Searched the web"))
        return QStringLiteral("globe");
    if (line == WozzleCopy::waitingForOther)
        return QStringLiteral("ellipsis");
    if (startsWithAny({ QStringLiteral("Looking through "), QStringLiteral("Looking in "), QStringLiteral("Allowed: "),
            QStringLiteral("You said no to ") }))
        return QStringLiteral("square.grid.2x2");
    return QStringLiteral("text.bubble");
}

double pulseOpacity(const QDateTime& now)
{
    constexpr double cycle = 1.2;
    double phase = std::fmod(ReferenceDate::seconds(now), cycle);
    if (phase < 0)
        phase += cycle;
    return 0.35 + 0.65 * std::abs(std::cos(phase / cycle * std::numbers::pi));
}

} // namespace velkin::WorkViewRules
