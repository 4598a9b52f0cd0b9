#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The capsule behind the permission panel's button in one of its looks,
// filling its item.
class PanelButtonFill : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A ButtonLook: glossy, disabled or mint.
    Q_PROPERTY(int look READ look WRITE setLook NOTIFY lookChanged)

public:
    explicit PanelButtonFill(QQuickItem* parent = nullptr);

    int look() const { return m_look; }
    void setLook(int look);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    int m_look = 0;
};

} // namespace velkin
