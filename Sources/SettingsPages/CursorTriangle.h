#pragma once

#include "SharedUI/Glow.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// A small picture of the companion cursor in one colour: the rounded
// triangle pointing right, tipped up by 8 degrees, over its two glows.
class CursorTriangle : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit CursorTriangle(QQuickItem* parent = nullptr);

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    QColor m_color;
    Glow m_nearGlow;
    Glow m_wideGlow;
};

} // namespace velkin
