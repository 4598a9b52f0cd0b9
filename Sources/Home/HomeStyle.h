#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The style values of the notch and home views, for QML: colours, type sizes,
// paddings and radii. The values come from the layout rules of the core, so
// that QML holds layout glue and no literal colour or size.
class HomeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor notchInk READ notchInk CONSTANT)
    Q_PROPERTY(double markRadius READ markRadius CONSTANT)
    Q_PROPERTY(QColor pillTextColor READ pillTextColor CONSTANT)
    Q_PROPERTY(int pillTextSize READ pillTextSize CONSTANT)
    Q_PROPERTY(double pillIconSize READ pillIconSize CONSTANT)
    Q_PROPERTY(double pillIconSpacing READ pillIconSpacing CONSTANT)

public:
    QColor notchInk() const { return Qt::black; }
    double markRadius() const { return 16; }
    QColor pillTextColor() const { return Qt::white; }
    int pillTextSize() const { return 13; }
    double pillIconSize() const { return 8; }
    double pillIconSpacing() const { return 8; }
};

} // namespace velkin
