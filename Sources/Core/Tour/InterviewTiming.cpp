/*
 * Computes the interview card's reading time, blinks, mouth frames and head movement from elapsed
 * seconds. Each call works from its arguments alone, so frames may be skipped or drawn in any
 * order.
 */
#include "Core/Tour/InterviewTiming.h"

#include "Core/Support/Overloaded.h"
#include "Core/Tour/TourFades.h"

#include <QTextBoundaryFinder>

#include <array>
#include <cmath>
#include <numeric>

namespace velkin::InterviewTiming {

namespace {

// Irregular on purpose, so the blinks never feel mechanical.
constexpr std::array<double, 6> blinkGaps { 4.1, 5.2, 3.6, 4.8, 3.9, 5.4 };

// Counts graphemes, so an emoji or an accented letter counts once however many UTF-16 units it
// takes. The finder returns -1 past the end, which stops the loop.
int characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

// Forty characters stay 2.2 seconds; 21 or fewer, and empty text, get the minimum of 1.2.
double readingTime(const QString& text)
{
    return std::max(readingMinimum, characterCount(text) * readingPerCharacter);
}

double blinkClosure(double seconds)
{
    // Written as a negated comparison so that NaN also gives open eyes.
    if (!(seconds > 0))
        return 0;
    const double cycle = std::accumulate(blinkGaps.cbegin(), blinkGaps.cend(), 0.0);
    const double within = std::fmod(seconds, cycle);
    double start = 0;
    // The last gap leads back to the start of the next cycle.
    for (std::size_t i = 0; i + 1 < blinkGaps.size(); ++i) {
        start += blinkGaps[i];
        if (within >= start && within < start + blinkDuration)
            return 1 - std::abs(2 * (within - start) / blinkDuration - 1);
    }
    return 0;
}

int mouthShape(double seconds)
{
    if (!(seconds > 0) || !std::isfinite(seconds))
        return 0;
    // The remainder is taken as a double, before the cast, so a long running time can't overflow
    // the int. At 0.3 seconds the frame is 2; at 0.5 it is back to 0.
    return int(std::fmod(std::floor(seconds / mouthFrame), 3.0));
}

double peekOffset(const InterviewStatus& status)
{
    return std::visit(Overloaded {
                          [](const InterviewStatus::Speaking&) { return -5.0; },
                          [](const InterviewStatus::Listening&) { return -10.0; },
                          [](const InterviewStatus::Done&) { return 4.0; },
                          [](const auto&) { return 0.0; },
                      },
        status.value);
}

double peek(const InterviewStatus& from, const InterviewStatus& to, std::optional<double> sinceChange,
    bool reduceMotion)
{
    if (reduceMotion)
        return 0;
    const double p = TourFades::progress(sinceChange, peekShift, Ease::Smooth);
    // Halfway from Speaking to Listening, with p at 0.5, the shift is -7.5.
    return peekOffset(from) + (peekOffset(to) - peekOffset(from)) * p;
}

double statusChange(std::optional<double> sinceChange)
{
    return TourFades::progress(sinceChange, statusFade, Ease::Smooth);
}

} // namespace velkin::InterviewTiming
