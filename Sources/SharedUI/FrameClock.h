#pragma once

#include "Core/Support/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The one "now" of a window's timed pictures, read from the clock the window
// was given (the wall clock on screen, a virtual or fixed one in tests and
// snapshots). It ticks while some view of the window asks for frames
// (`FrameDemand`), at the shortest interval asked, and rests otherwise, so
// that an idle window costs nothing. `now` is read afresh whenever a demand
// changes, so a picture that starts is drawn from its first moment, except
// while `now` is being told: then the demand takes the time told.
class FrameClock final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A window makes its frame clock and hands it to its views.")

    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)

public:
    // The clock must outlive this object.
    explicit FrameClock(const Clock& clock, QObject* parent = nullptr);

    const QDateTime& now() const { return m_now; }

    // What one view asks for: frames while `running`, or until `until` has
    // passed, every `interval` seconds, and one frame once `at` has come. A
    // later call replaces the view's earlier one.
    void demand(const QObject* view, bool running, const QDateTime& until, double interval,
        const QDateTime& at = QDateTime());
    void release(const QObject* view);

    // Reads the clock now: for a test or a snapshot that moved its clock.
    void tick();

Q_SIGNALS:
    void nowChanged();

private:
    struct Demand {
        bool running = false;
        QDateTime until;
        double interval = 0;
        QDateTime at;
    };

    void schedule();

    const Clock& m_clock;
    QDateTime m_now;
    QHash<const QObject*, Demand> m_demands;
    QTimer m_timer;
    bool m_telling = false;
};

} // namespace velkin
