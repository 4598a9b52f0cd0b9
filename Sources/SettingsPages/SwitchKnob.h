#pragma once

#include "SettingsPages/MotionStamp.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The knob of a settings switch, painted where it has slid to: each change
// of `on` after the first sends it to the other end, easing out, from
// wherever it was, in its colour for that side. `travel` (0 off, 1 on) is
// how far it has gone, for the track's colours to follow.
class SwitchKnob : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velkin::FrameClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(bool on READ on WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(QColor offColor READ offColor WRITE setOffColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor onColor READ onColor WRITE setOnColor NOTIFY colorsChanged)
    Q_PROPERTY(double travel READ travel NOTIFY travelChanged)

public:
    // The knob's gap to the track's edge.
    static constexpr double inset = 2.5;

    explicit SwitchKnob(QQuickItem* parent = nullptr);

    FrameClock* clock() const { return m_motion.clock(); }
    void setClock(FrameClock* clock);
    bool on() const { return m_on; }
    void setOn(bool on);
    const QColor& offColor() const { return m_offColor; }
    void setOffColor(const QColor& color);
    const QColor& onColor() const { return m_onColor; }
    void setOnColor(const QColor& color);
    double travel() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void clockChanged();
    void onChanged();
    void colorsChanged();
    void travelChanged();

private:
    void moved();

    MotionStamp m_motion;
    bool m_on = false;
    bool m_set = false;
    // Where the knob was when the newest change began.
    double m_from = 0;
    QColor m_offColor;
    QColor m_onColor;
};

} // namespace velkin
