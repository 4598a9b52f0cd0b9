/*
 * Computes a caption's words, opacities and drift from the elapsed time alone, so frames can be
 * asked for in any order. `frame` and `duration` must agree on the length: n words take n * 0.15
 * s, then hold and fade.
 */
#include "Core/Overlay/StreamedCaptionCurve.h"

#include <algorithm>
#include <cmath>

namespace velkin::StreamedCaptionCurve {

namespace {

QStringList wordsOf(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

double fadedAfter(double time, double end)
{
    return std::max(0.0, 1 - (time - end) / fade);
}

} // namespace

StreamedCaptionFrame frame(double time, const QString& text, bool reduceMotion)
{
    const QStringList words = wordsOf(text);
    // Written as a negation so that a NaN time also gives an empty frame.
    if (words.isEmpty() || !(time >= 0))
        return {};

    if (reduceMotion) {
        return {
            .words = words,
            .wordOpacities = QList<double>(words.size(), 1.0),
            .opacity = time <= hold ? 1 : fadedAfter(time, hold),
        };
    }

    const qsizetype n = words.size();
    const double typed = std::floor(time / wordInterval) + 1;
    // Compared as doubles before narrowing, so a very large time cannot overflow the integer.
    const qsizetype shown = typed >= double(n) ? n : qsizetype(typed);
    StreamedCaptionFrame result { .words = words.first(shown) };
    result.wordOpacities.reserve(shown);
    // The first word is left at 1 because the caption's own opacity fades it in below.
    result.wordOpacities.append(1);
    for (qsizetype j = 1; j < shown; ++j)
        result.wordOpacities.append(std::min((time - wordInterval * double(j)) / wordInterval, 1.0));

    const double holdEnds = double(n - 1) * wordInterval + wordInterval + hold;
    if (time <= holdEnds) {
        result.opacity = std::min(time / wordInterval, 1.0);
    } else {
        const double c = fadedAfter(time, holdEnds);
        result.opacity = c;
        // The drift runs ahead of the fade: halfway through, c is 0.5 and the drift already 0.875.
        result.drift = 1 - c * c * c;
    }
    return result;
}

double duration(const QString& text, bool reduceMotion)
{
    if (reduceMotion)
        return hold + fade;
    const qsizetype n = wordsOf(text).size();
    return double(std::max<qsizetype>(n - 1, 0)) * wordInterval + wordInterval + hold + fade;
}

} // namespace velkin::StreamedCaptionCurve
