#pragma once

#include "Overlay/BuddyState.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>

namespace velkin {

// What every drawing of one display's overlay is worked out from: the shared
// state, the display and the frame's time. The setters say whether the
// value changed; `refresh` is called after the state changes too.
class FrameInputs {
public:
    FrameInputs(QObject& owner, std::function<void()> refresh);

    BuddyState* state() const { return m_state; }
    bool setState(BuddyState* state);
    double displayID() const { return m_displayID; }
    bool setDisplayID(double displayID);
    const QDateTime& now() const { return m_now; }
    bool setNow(const QDateTime& now);

private:
    QObject& m_owner;
    std::function<void()> m_refresh;
    QPointer<BuddyState> m_state;
    QMetaObject::Connection m_stateChanges;
    double m_displayID = 0;
    QDateTime m_now = QDateTime::currentDateTimeUtc();
};

} // namespace velkin
