#pragma once

#include <QDateTime>

namespace velkin {

// The decaying peak of the microphone level that lights level bars: a louder
// reading lifts it at once, and between readings it falls by the full scale
// in `release` seconds.
struct LevelEnvelope {
    static constexpr double release = 0.3;

    // 0 to 1.
    double peak = 0;
    QDateTime peakAt;

    bool operator==(const LevelEnvelope&) const = default;

    // At rest: no level since long ago.
    static LevelEnvelope resting() { return { 0, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC) }; }

    // A root-mean-square level mapped to the bars' scale, 0 to 1.
    static double normalised(double rms);

    // The envelope's height at a moment; a moment before the peak sees the
    // peak.
    double value(const QDateTime& at) const;

    // One reading taken at `at`.
    void feed(double rms, const QDateTime& at);
};

} // namespace velkin
