#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The overlay views' shared constants, for QML: the springs and eases of
// their animations of state changes, and the limits on texts from outside.
// What each frame shows over time is computed in C++ from the state.
class OverlayStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // The companion glides to a new place on a spring of 0.2 s response and
    // 0.6 damping fraction; the label grows on one of 0.4 s and 0.6.
    Q_PROPERTY(double positionSpring READ positionSpring CONSTANT)
    Q_PROPERTY(double positionDamping READ positionDamping CONSTANT)
    Q_PROPERTY(double labelSpring READ labelSpring CONSTANT)
    Q_PROPERTY(double labelDamping READ labelDamping CONSTANT)
    // Milliseconds.
    Q_PROPERTY(int rotationEase READ rotationEase CONSTANT)
    Q_PROPERTY(int triangleModeFade READ triangleModeFade CONSTANT)
    Q_PROPERTY(int glyphModeFade READ glyphModeFade CONSTANT)
    Q_PROPERTY(int textTransition READ textTransition CONSTANT)
    Q_PROPERTY(int annotationFade READ annotationFade CONSTANT)
    Q_PROPERTY(double labelMaxWidth READ labelMaxWidth CONSTANT)
    Q_PROPERTY(double bubbleMaxWidth READ bubbleMaxWidth CONSTANT)
    Q_PROPERTY(int bubbleMaxLines READ bubbleMaxLines CONSTANT)

public:
    // A spring of the given response (seconds) and damping fraction as the
    // stiffness and damping of Qt Quick's SpringAnimation, which steps its
    // velocity every 16 ms.
    struct Spring {
        double spring = 0;
        double damping = 0;
    };
    static Spring spring(double response, double dampingFraction);

    // The fonts are pinned so that pictures look the same on every machine.
    static QString pinnedFontFamily();

    QString fontFamily() const { return pinnedFontFamily(); }

    double positionSpring() const;
    double positionDamping() const;
    double labelSpring() const;
    double labelDamping() const;
    int rotationEase() const { return 300; }
    int triangleModeFade() const { return 200; }
    int glyphModeFade() const { return 150; }
    int textTransition() const { return 200; }
    int annotationFade() const { return 250; }
    double labelMaxWidth() const;
    double bubbleMaxWidth() const;
    int bubbleMaxLines() const;
};

} // namespace velkin
