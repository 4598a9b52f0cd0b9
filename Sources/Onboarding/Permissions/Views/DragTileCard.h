#pragma once

#include "SharedUI/OverhangingItem.h"

#include <QtQml/qqmlregistration.h>

namespace velkin {

// The drag tile's card, filling its item: the light card with its soft
// shadow and border, the hint's badge with its arrow, and the row that looks
// like an entry of a privacy list. The texts and the icon lie over it; the
// shadow reaches outside the item.
class DragTileCard : public OverhangingItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DragTileCard(QQuickItem* parent = nullptr);

protected:
    QMarginsF overhang() const override;
    void paintPicture(QPainter& painter) override;
};

} // namespace velkin
