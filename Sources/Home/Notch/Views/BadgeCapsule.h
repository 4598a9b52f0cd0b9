#pragma once

#include "SharedUI/OverhangingItem.h"

namespace velkin {

// The news badge's body over the item: a blue capsule with a gloss on its
// upper half, a faint white rim and a small shadow below it.
class BadgeCapsule : public OverhangingItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BadgeCapsule(QQuickItem* parent = nullptr);

protected:
    QMarginsF overhang() const override;
    void paintPicture(QPainter& painter) override;
};

} // namespace velkin
