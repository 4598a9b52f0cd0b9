#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The microphone card's level meter: sixteen capsules growing up and down
// from the middle line, lit in the companion's colour where the level lifts
// them above rest.
class LevelBarsView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // 0 to 1.
    Q_PROPERTY(double level MEMBER m_level NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)

public:
    explicit LevelBarsView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double m_level = 0;
    QColor m_color;
};

} // namespace velkin
