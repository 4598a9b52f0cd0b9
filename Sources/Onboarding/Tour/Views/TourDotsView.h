#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The tour card's seven progress dots, centred in the item: passed steps
// ringed and light, upcoming ones dark, and the pill standing for the
// current step over its x-range (points from the row's centre). After a
// change of step the dots move from their places around `before` to those
// around `current` as `moved` runs from 0 to 1.
class TourDotsView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int current MEMBER m_current NOTIFY changed)
    // -1: none.
    Q_PROPERTY(int before MEMBER m_before NOTIFY changed)
    Q_PROPERTY(double moved MEMBER m_moved NOTIFY changed)
    Q_PROPERTY(double pillLower MEMBER m_pillLower NOTIFY changed)
    Q_PROPERTY(double pillUpper MEMBER m_pillUpper NOTIFY changed)

public:
    explicit TourDotsView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    int m_current = 0;
    int m_before = -1;
    double m_moved = 1;
    double m_pillLower = 0;
    double m_pillUpper = 0;
};

} // namespace velkin
