#pragma once

#include "SettingsPages/MotionStamp.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// A settings page's glide to the highlighted setting: `scroll(from, to)`
// moves `position` from one scroll offset to the other on the window's
// clock, easing in and out, and says `arrived` once it is there. A new
// scroll replaces one under way; `stop()` leaves the page where it is (the
// user took over). Without a clock the page is at `to` at once.
class PageScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)

public:
    explicit PageScroll(QObject* parent = nullptr);

    FrameClock* clock() const { return m_motion.clock(); }
    void setClock(FrameClock* clock);
    double position() const;

    Q_INVOKABLE void scroll(double from, double to);
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void clockChanged();
    void positionChanged();
    void arrived();

private:
    void moved();

    MotionStamp m_motion;
    double m_from = 0;
    double m_to = 0;
    bool m_gliding = false;
};

} // namespace velkin
