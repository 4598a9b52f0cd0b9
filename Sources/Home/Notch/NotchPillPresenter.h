#pragma once

#include "Core/Notch/NotchPillCurve.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The status pill of a notch as its drawing needs it: the state's last pill
// change and the audio level, and when its frames may stop. It follows the
// state it is given; without one (a snapshot) it shows the change set on it.
class NotchPillPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    // A style is drawn: the pill is up or still closing.
    Q_PROPERTY(bool shows READ shows NOTIFY pillChanged)
    // Frames are needed for as long as the pill is drawn (an animated icon,
    // a closing pill), or else until `settledAt`.
    Q_PROPERTY(bool moves READ moves NOTIFY pillChanged)
    Q_PROPERTY(QDateTime settledAt READ settledAt NOTIFY pillChanged)
    Q_PROPERTY(double frameInterval READ frameInterval CONSTANT)

public:
    explicit NotchPillPresenter(QObject* parent = nullptr);

    NotchState* state() const;
    void setState(NotchState* state);

    const NotchPillChange& change() const { return m_change; }
    // A pill that follows no state.
    void setChange(const NotchPillChange& change);

    bool shows() const { return m_change.shownStyle().has_value(); }
    bool moves() const { return !NotchPillCurve::settlesAt(m_change).has_value(); }
    QDateTime settledAt() const;
    double frameInterval() const { return NotchPillCurve::frameInterval; }

Q_SIGNALS:
    void stateChanged();
    void pillChanged();

private:
    void refresh();

    QPointer<NotchState> m_state;
    NotchPillChange m_change;
};

} // namespace velkin
