#pragma once

#include "SettingsPages/MotionStamp.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// How far sideways a row or field that refused an input is moved: each time
// `count` (the model's count of refusals) grows, one shake runs on the
// window's clock, and `offset` follows it back to rest.
//
//     ShakeOffset { id: shake; clock: page.motionClock; count: row.shakes }
//     transform: Translate { x: shake.offset }
class ShakeOffset : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)

public:
    explicit ShakeOffset(QObject* parent = nullptr);

    FrameClock* clock() const { return m_motion.clock(); }
    void setClock(FrameClock* clock);
    int count() const { return m_count; }
    void setCount(int count);
    double offset() const;

Q_SIGNALS:
    void clockChanged();
    void countChanged();
    void offsetChanged();

private:
    MotionStamp m_motion;
    int m_count = 0;
    bool m_set = false;
};

} // namespace velkin
