#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The microphone card's level meter: sixteen capsules growing up and down
// from the middle line, lit in the companion's colour by `lights` (0 rest to
// 1 lit, left to right), which fade as the level lifts them and lets them
// fall.
class LevelBarsView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // 0 to 1.
    Q_PROPERTY(double level MEMBER m_level NOTIFY changed)
    Q_PROPERTY(QList<double> lights MEMBER m_lights NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)

public:
    explicit LevelBarsView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double m_level = 0;
    QList<double> m_lights;
    QColor m_color;
};

} // namespace velkin
