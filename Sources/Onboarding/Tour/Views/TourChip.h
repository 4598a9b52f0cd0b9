#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The background of the tour's chips, filling the item, notch included: the
// peach chip with its gloss line, or the two-line chip that warms from a grey
// placeholder to peach.
class TourChip : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool twoLine MEMBER m_twoLine NOTIFY changed)
    // 0 to 1; the peach chip is always warm.
    Q_PROPERTY(double warmth MEMBER m_warmth NOTIFY changed)
    Q_PROPERTY(double notch READ notch CONSTANT)

public:
    explicit TourChip(QQuickItem* parent = nullptr);

    static constexpr double notch() { return 8; }
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    bool m_twoLine = false;
    double m_warmth = 1;
};

} // namespace velkin
