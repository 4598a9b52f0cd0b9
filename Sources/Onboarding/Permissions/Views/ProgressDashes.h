#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The permission panel's row of three progress dashes, centred in its item.
class ProgressDashes : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProgressDashes(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

} // namespace velkin
