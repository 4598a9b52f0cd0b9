#pragma once

#include <QDateTime>

#include <limits>
#include <optional>

namespace velkin {

// Watches one load and playback of the intro video for a load that never
// finishes or a playback that stops moving.
class IntroPlaybackWatch {
public:
    enum class Verdict { Fine, LoadTimedOut, Stalled };

    explicit IntroPlaybackWatch(QDateTime startedAt);

    const QDateTime& startedAt() const { return m_startedAt; }
    const std::optional<QDateTime>& lastProgressAt() const { return m_lastProgressAt; }
    double furthest() const { return m_furthest; }

    // The first call counts; later ones change nothing.
    void markReady(const QDateTime& at);
    // Progress is a time beyond the furthest seen, once ready.
    void observe(double time, const QDateTime& at);
    Verdict verdict(const QDateTime& now) const;

private:
    QDateTime m_startedAt;
    std::optional<QDateTime> m_lastProgressAt;
    double m_furthest = -std::numeric_limits<double>::infinity();
};

} // namespace velkin
