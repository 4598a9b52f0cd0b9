#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The style values that every view module shares, for QML: the pinned font
// and the glow of the glowing pills.
class SharedStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(double pillGlowRadius READ pillGlowRadius CONSTANT)
    Q_PROPERTY(double pillGlowOpacity READ pillGlowOpacity CONSTANT)

public:
    QString fontFamily() const;
    double pillGlowRadius() const { return 6; }
    double pillGlowOpacity() const { return 0.5; }
};

} // namespace velkin
