#pragma once

#include <QDateTime>
#include <QPointF>

#include <chrono>
#include <optional>

namespace velkin {

// Decides once per rest when the pointer has come to rest over the home
// window, for the one-time invitation to talk. After it fires it fires again
// only once the pointer has moved away more than `moveTolerance` and rested
// again. A rest that began outside the window counts from its start.
class IdleHint {
public:
    static constexpr std::chrono::seconds restSeconds { 1 };
    // Points the pointer may drift and still count as resting.
    static constexpr double moveTolerance = 3;

    explicit IdleHint(bool isFinished = false) : m_isFinished(isFinished) { }

    bool isFinished() const { return m_isFinished; }

    // One pointer sample, in screen coordinates; true exactly when the hint
    // should show now.
    bool update(const QPointF& cursor, bool isOverHome, bool isSuppressed, const QDateTime& now);
    // Never fires again.
    void finish() { m_isFinished = true; }

private:
    bool m_isFinished;
    std::optional<QPointF> m_anchor;
    QDateTime m_restingSince;
    bool m_isArmed = true;
};

} // namespace velkin
