#pragma once

#include "SharedUI/Glow.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The interview card's small character, in a 164 x 140 box: its head (blue
// hair and fringe, two large eyes that blink, a mouth that talks, in a soft
// cyan glow) or its two hands, which the card draws in front of the status
// pill. The item reaches `margin` beyond the box on every side for the glow.
class InterviewMascot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hands MEMBER m_hands NOTIFY changed)
    // 0 open to 1 shut.
    Q_PROPERTY(double blink MEMBER m_blink NOTIFY changed)
    // 0 open, 1 small and round, else the resting smile.
    Q_PROPERTY(int mouth MEMBER m_mouth NOTIFY changed)
    Q_PROPERTY(double margin READ margin CONSTANT)

public:
    explicit InterviewMascot(QQuickItem* parent = nullptr);

    static constexpr double margin() { return 48; }
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    void paintHead(QPainter& painter);

    bool m_hands = false;
    double m_blink = 0;
    int m_mouth = 2;
    Glow m_glow;
};

} // namespace velkin
