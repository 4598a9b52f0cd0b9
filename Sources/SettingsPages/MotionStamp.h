#pragma once

#include "SharedUI/FrameClock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <optional>

namespace velkin {

// When a motion of a settings view began, read from its window's frame clock
// at the change that starts it, and the frames the motion needs until it has
// run its length. The element that draws the motion owns one, starts it on
// that change and redraws on every frame. Without a clock a motion is over
// as soon as it starts, so that a view made without one shows its end state.
class MotionStamp final : public QObject {
    Q_OBJECT
public:
    explicit MotionStamp(QObject* parent = nullptr);
    ~MotionStamp() override;

    FrameClock* clock() const { return m_clock; }
    void setClock(FrameClock* clock);

    // Begins a motion of `length` seconds at the clock's present time; a
    // motion still running is replaced.
    void start(double length);
    // Seconds since the start; infinity when none began.
    double elapsed() const;
    bool isMoving() const;

Q_SIGNALS:
    // On every frame while moving, and once when the motion has ended.
    void frame();

private:
    void ticked();
    void end();

    QPointer<FrameClock> m_clock;
    QMetaObject::Connection m_ticks;
    std::optional<QDateTime> m_start;
    double m_length = 0;
};

} // namespace velkin
