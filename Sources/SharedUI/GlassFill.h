#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The glossy light-blue capsule behind glass buttons, filling its item:
// gradient, sheen and indigo outline when drawn enabled, a flat grey-blue
// capsule otherwise. Only the capsule takes the pointer, not its corners.
class GlassFill : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The enabled or the disabled look; it does not change what the item accepts.
    Q_PROPERTY(bool drawsEnabled READ drawsEnabled WRITE setDrawsEnabled NOTIFY drawsEnabledChanged)

public:
    explicit GlassFill(QQuickItem* parent = nullptr);

    bool drawsEnabled() const { return m_drawsEnabled; }
    void setDrawsEnabled(bool enabled);

    void paint(QPainter* painter) override;
    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void drawsEnabledChanged();

private:
    bool m_drawsEnabled = true;
};

} // namespace velkin
