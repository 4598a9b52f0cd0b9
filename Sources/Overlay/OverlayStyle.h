#pragma once

#include "Core/Overlay/BuddyLayout.h"

#include <QColor>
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

    // The label grows on a spring of 0.4 s response and 0.6 damping
    // fraction (the companion's glyph has its own, in C++).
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
    // The words on the glowing pills, and their colours.
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QColor greetingTextColor READ greetingTextColor CONSTANT)
    Q_PROPERTY(int bubbleTextSize READ bubbleTextSize CONSTANT)
    Q_PROPERTY(double bubbleHorizontalPadding READ bubbleHorizontalPadding CONSTANT)
    Q_PROPERTY(double bubbleVerticalPadding READ bubbleVerticalPadding CONSTANT)
    Q_PROPERTY(double bubbleRadius READ bubbleRadius CONSTANT)
    Q_PROPERTY(int captionTextSize READ captionTextSize CONSTANT)
    Q_PROPERTY(double captionHorizontalPadding READ captionHorizontalPadding CONSTANT)
    Q_PROPERTY(double captionVerticalPadding READ captionVerticalPadding CONSTANT)
    Q_PROPERTY(double captionRadius READ captionRadius CONSTANT)
    Q_PROPERTY(int greetingTextSize READ greetingTextSize CONSTANT)
    Q_PROPERTY(double greetingHorizontalPadding READ greetingHorizontalPadding CONSTANT)
    Q_PROPERTY(double greetingVerticalPadding READ greetingVerticalPadding CONSTANT)
    Q_PROPERTY(double greetingRadius READ greetingRadius CONSTANT)

public:
    // A spring of the given response (seconds) and damping fraction as the
    // stiffness and damping of Qt Quick's SpringAnimation, which steps its
    // velocity every 16 ms.
    struct Spring {
        double spring = 0;
        double damping = 0;
    };
    static Spring spring(double response, double dampingFraction);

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

    QColor textColor() const { return Qt::white; }
    QColor greetingTextColor() const { return QColor::fromRgbF(1, 1, 247.0f / 255); }
    int bubbleTextSize() const { return BuddyLayout::bubblePill.textSize; }
    double bubbleHorizontalPadding() const { return BuddyLayout::bubblePill.horizontalPadding; }
    double bubbleVerticalPadding() const { return BuddyLayout::bubblePill.verticalPadding; }
    double bubbleRadius() const { return BuddyLayout::bubblePill.radius; }
    int captionTextSize() const { return BuddyLayout::captionPill.textSize; }
    double captionHorizontalPadding() const { return BuddyLayout::captionPill.horizontalPadding; }
    double captionVerticalPadding() const { return BuddyLayout::captionPill.verticalPadding; }
    double captionRadius() const { return BuddyLayout::captionPill.radius; }
    int greetingTextSize() const { return BuddyLayout::greetingPill.textSize; }
    double greetingHorizontalPadding() const { return BuddyLayout::greetingPill.horizontalPadding; }
    double greetingVerticalPadding() const { return BuddyLayout::greetingPill.verticalPadding; }
    double greetingRadius() const { return BuddyLayout::greetingPill.radius; }
};

} // namespace velkin
