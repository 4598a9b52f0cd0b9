#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// An invisible item whose capsule, filling it, is the shape that takes the
// pointer: a control's `containmentMask`, so that its rounded ends count and
// the corners outside them do not.
class CapsuleMask : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CapsuleMask(QQuickItem* parent = nullptr);

    bool contains(const QPointF& point) const override;
};

} // namespace velkin
