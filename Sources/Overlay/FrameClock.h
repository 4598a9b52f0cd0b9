#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The one "now" of a view's timed pictures. It ticks while `running` is set
// or until `until` has passed, and rests otherwise, so that an idle overlay
// costs nothing. `now` is fresh whenever the inputs change, so a picture that
// starts is drawn from its first moment.
class FrameClock : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QDateTime until READ until WRITE setUntil NOTIFY untilChanged)
    // Seconds between ticks.
    Q_PROPERTY(double interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)

public:
    explicit FrameClock(QObject* parent = nullptr);

    bool running() const { return m_running; }
    void setRunning(bool running);
    const QDateTime& until() const { return m_until; }
    void setUntil(const QDateTime& until);
    double interval() const { return m_interval; }
    void setInterval(double seconds);
    const QDateTime& now() const { return m_now; }

Q_SIGNALS:
    void runningChanged();
    void untilChanged();
    void intervalChanged();
    void nowChanged();

private:
    void tick();
    void schedule();

    bool m_running = false;
    QDateTime m_until;
    double m_interval = 1.0 / 60;
    QDateTime m_now;
    QTimer m_timer;
};

} // namespace velkin
