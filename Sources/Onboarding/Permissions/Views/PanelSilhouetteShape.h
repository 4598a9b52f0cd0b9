/*
 * Declares the item that draws the panel's black background and also reports that same outline as
 * its solid area. Both uses go through one private path method, so what is drawn and what counts
 * as solid cannot drift apart.
 */
#pragma once

#include "Core/Permissions/PanelSilhouette.h"
#include "SharedUI/SolidShape.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The permission panel's black silhouette, filling its item: flared at the
// top by `ear`, rounded at the bottom.
class PanelSilhouetteShape : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double ear READ ear WRITE setEar NOTIFY earChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY bottomRadiusChanged)

public:
    explicit PanelSilhouetteShape(QQuickItem* parent = nullptr);

    double ear() const { return m_ear; }
    void setEar(double ear);
    double bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(double radius);
    void paint(QPainter* painter) override;
    // The path is in the item's own coordinates, because it is built from boundingRect().
    QList<QPainterPath> solidAreas() const override { return { silhouette() }; }

Q_SIGNALS:
    void earChanged();
    void bottomRadiusChanged();

private:
    QPainterPath silhouette() const;

    // Has to be a sensible value by itself, as it applies until QML sets one.
    double m_ear = 6;
    double m_bottomRadius = PanelSilhouette::bottomRadius;
};

} // namespace velkin
