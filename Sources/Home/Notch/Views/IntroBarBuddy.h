#pragma once

#include "SharedUI/OverhangingItem.h"

#include <QColor>

namespace velkin {

// The companion in the intro bar: a rounded play mark over the item, in its
// colour and glowing in it.
class IntroBarBuddy : public OverhangingItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit IntroBarBuddy(QQuickItem* parent = nullptr);

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);

Q_SIGNALS:
    void colorChanged();

protected:
    QMarginsF overhang() const override;
    void paintPicture(QPainter& painter) override;

private:
    QColor m_color;
};

} // namespace velkin
