#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The glossy body of the interview's status pill, filling the item less the
// 3-point ring drawn around it: ring, gloss gradient, inner highlight, lip
// and outline.
class InterviewPillGloss : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double ring READ ring CONSTANT)

public:
    explicit InterviewPillGloss(QQuickItem* parent = nullptr);

    static constexpr double ring() { return 3.5; }
    void paint(QPainter* painter) override;
};

// The pill's dots, or its four bars pulsing by `clock` (still with reduced
// motion), in grey, centred in the item.
class InterviewStatusIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool bars MEMBER m_bars NOTIFY changed)
    Q_PROPERTY(double clock MEMBER m_clock NOTIFY changed)
    Q_PROPERTY(bool reduceMotion MEMBER m_reduceMotion NOTIFY changed)

public:
    explicit InterviewStatusIcon(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    bool m_bars = false;
    double m_clock = 0;
    bool m_reduceMotion = false;
};

} // namespace velkin
