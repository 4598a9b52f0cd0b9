#include "Core/Wozzles/WozzleBubbleCurve.h"

#include "Core/Support/Text.h"

#include <algorithm>
#include <cmath>

namespace velkin::WozzleBubbleCurve {

namespace {

constexpr double pointerGap = 14;
constexpr double windowMargin = 8;

double typedFor(qsizetype characters)
{
    return double(characters) / charactersPerSecond;
}

} // namespace

WozzleBubbleFrame frame(double time, const QString& text)
{
    if (time < 0 || text.isEmpty())
        return { QString(), 0 };
    const qsizetype count = Text::characterCount(text);
    // The first character shows at once, one more every 1/40 s.
    const double typed = std::floor(time * charactersPerSecond) + 1;
    const qsizetype shown = typed >= double(count) ? count : qsizetype(typed);
    const double fadeStart = typedFor(count) + hold;
    const double opacity = time <= fadeStart ? 1 : std::max(0.0, 1 - (time - fadeStart) / fade);
    return { shown == count ? text : Text::prefixCharacters(text, shown), opacity };
}

double duration(const QString& text)
{
    return typedFor(Text::characterCount(text)) + hold + fade;
}

double originX(double cursorX, double windowWidth, double width)
{
    double x = cursorX + pointerGap;
    if (x + width + windowMargin > windowWidth)
        x = cursorX - pointerGap - width;
    x = std::min(x, windowWidth - width - windowMargin);
    return std::max(x, windowMargin);
}

} // namespace velkin::WozzleBubbleCurve
