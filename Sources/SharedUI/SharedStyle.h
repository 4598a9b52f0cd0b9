#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The style values that every view module shares, for QML: the pinned font,
// the glow of the glowing pills and the keyboard's focus ring.
class SharedStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(double pillGlowRadius READ pillGlowRadius CONSTANT)
    Q_PROPERTY(double pillGlowOpacity READ pillGlowOpacity CONSTANT)
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)
    Q_PROPERTY(double focusRingWidth READ focusRingWidth CONSTANT)
    Q_PROPERTY(double focusRingOutset READ focusRingOutset CONSTANT)

public:
    QString fontFamily() const;
    double pillGlowRadius() const { return 6; }
    double pillGlowOpacity() const { return 0.5; }
    QColor focusRing() const;
    double focusRingWidth() const;
    double focusRingOutset() const;
};

} // namespace velkin
