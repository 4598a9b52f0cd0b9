#pragma once

#include "SharedUI/FrameClock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// A view's request for frames from its window's clock, and the clock's `now`
// for the view to draw at: frames while `running`, or until `until` has
// passed, every `interval` seconds; and one frame when `at` comes, for a
// picture that changes at known moments and stands still between them.
//
//     FrameDemand { id: frames; clock: view.clock; running: frame.moves }
//     SomeDrawing { now: frames.now }
class FrameDemand : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QDateTime until READ until WRITE setUntil NOTIFY untilChanged)
    Q_PROPERTY(double interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(QDateTime at READ at WRITE setAt NOTIFY atChanged)
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)

public:
    explicit FrameDemand(QObject* parent = nullptr);
    ~FrameDemand() override;

    FrameClock* clock() const { return m_clock; }
    void setClock(FrameClock* clock);
    bool running() const { return m_running; }
    void setRunning(bool running);
    const QDateTime& until() const { return m_until; }
    void setUntil(const QDateTime& until);
    double interval() const { return m_interval; }
    void setInterval(double seconds);
    const QDateTime& at() const { return m_at; }
    void setAt(const QDateTime& at);
    // The clock's time; an invalid time until a clock is set.
    QDateTime now() const;

Q_SIGNALS:
    void clockChanged();
    void runningChanged();
    void untilChanged();
    void intervalChanged();
    void atChanged();
    void nowChanged();

private:
    void update();

    QPointer<FrameClock> m_clock;
    QMetaObject::Connection m_ticks;
    bool m_running = false;
    QDateTime m_until;
    double m_interval = 1.0 / 60;
    QDateTime m_at;
};

} // namespace velkin
