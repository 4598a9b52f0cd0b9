#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The permission panel's black silhouette, filling its item: flared at the
// top by `ear`, rounded at the bottom.
class PanelSilhouetteShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double ear READ ear WRITE setEar NOTIFY earChanged)

public:
    explicit PanelSilhouetteShape(QQuickItem* parent = nullptr);

    double ear() const { return m_ear; }
    void setEar(double ear);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void earChanged();

private:
    double m_ear = 6;
};

} // namespace velkin
