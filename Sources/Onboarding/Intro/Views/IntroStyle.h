/*
 * Exposes the intro's look to QML as one shared object with read-only properties. QML reads a
 * property, which calls the getter of the same name. Some getters return a literal written here,
 * while the others are defined out of line and read shared constants. The properties are CONSTANT,
 * so there is no change signal and a binding will not notice a value that changes later. A getter
 * must therefore return the same value for the life of the object.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The intro card's colours and type sizes, for QML.
class IntroStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor title READ title CONSTANT)
    Q_PROPERTY(QColor subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QColor back READ back CONSTANT)
    Q_PROPERTY(QColor cardFill READ cardFill CONSTANT)
    Q_PROPERTY(QColor flatCard READ flatCard CONSTANT)
    Q_PROPERTY(QColor dimmedPage READ dimmedPage CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QColor chipFill READ chipFill CONSTANT)
    Q_PROPERTY(QColor chipBorder READ chipBorder CONSTANT)
    Q_PROPERTY(QColor chipHover READ chipHover CONSTANT)
    Q_PROPERTY(QColor chipLabel READ chipLabel CONSTANT)
    Q_PROPERTY(QColor chipPickedLabel READ chipPickedLabel CONSTANT)
    Q_PROPERTY(QColor chipPicked READ chipPicked CONSTANT)
    Q_PROPERTY(QColor tileFill READ tileFill CONSTANT)
    Q_PROPERTY(QColor tileBorder READ tileBorder CONSTANT)
    Q_PROPERTY(QColor tilePicked READ tilePicked CONSTANT)
    Q_PROPERTY(QColor signInMessage READ signInMessage CONSTANT)
    Q_PROPERTY(QColor checkMark READ checkMark CONSTANT)
    Q_PROPERTY(QColor welcomeBlue READ welcomeBlue CONSTANT)
    Q_PROPERTY(double cardWidth READ cardWidth CONSTANT)
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(double titleSize READ titleSize CONSTANT)
    Q_PROPERTY(double subtitleSize READ subtitleSize CONSTANT)
    Q_PROPERTY(double backSize READ backSize CONSTANT)
    Q_PROPERTY(double messageSize READ messageSize CONSTANT)
    Q_PROPERTY(double chipLabelSize READ chipLabelSize CONSTANT)
    Q_PROPERTY(double chipLeadingInset READ chipLeadingInset CONSTANT)
    Q_PROPERTY(double chipTrailingInset READ chipTrailingInset CONSTANT)
    Q_PROPERTY(double chipIconSize READ chipIconSize CONSTANT)
    Q_PROPERTY(double chipIconGap READ chipIconGap CONSTANT)
    Q_PROPERTY(double chipSpacing READ chipSpacing CONSTANT)
    Q_PROPERTY(double styleNameSize READ styleNameSize CONSTANT)
    Q_PROPERTY(double buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(double continueWidth READ continueWidth CONSTANT)
    Q_PROPERTY(double homeWidth READ homeWidth CONSTANT)

public:
    // A new value needs both a getter and a Q_PROPERTY line above; without the property, QML
    // cannot read it by name.
    QColor title() const;
    QColor subtitle() const;
    QColor back() const;
    QColor cardFill() const;
    QColor flatCard() const;
    QColor dimmedPage() const;
    QColor hairline() const;
    QColor chipFill() const;
    QColor chipBorder() const;
    QColor chipHover() const;
    QColor chipLabel() const;
    QColor chipPickedLabel() const;
    // Fixed white, while chipPickedLabel comes from the palette. Change the two together, or the
    // label may become hard to read on a picked chip.
    QColor chipPicked() const { return Qt::white; }
    QColor tileFill() const;
    QColor tileBorder() const;
    QColor tilePicked() const;
    QColor signInMessage() const;
    QColor checkMark() const { return Qt::black; }
    QColor welcomeBlue() const;
    // Taken from the layout constants, so a new width belongs there and not here.
    double cardWidth() const;
    double cardRadius() const { return 14; }
    double titleSize() const { return 20; }
    // Not a whole number, which is why the sizes are doubles. A QML property of type int, such as
    // font.pixelSize, cannot hold the half.
    double subtitleSize() const { return 13.5; }
    double backSize() const { return 13; }
    double messageSize() const { return 12; }
    double chipLabelSize() const;
    // The chip measurements from here to chipSpacing share one source with chipLabelSize, so they
    // can be tuned as a set.
    double chipLeadingInset() const;
    double chipTrailingInset() const;
    double chipIconSize() const;
    double chipIconGap() const;
    double chipSpacing() const;
    double styleNameSize() const { return 15; }
    // Height is shared, while the widths differ by button: 106 for continueWidth and 152 for
    // homeWidth.
    double buttonHeight() const { return 42; }
    double continueWidth() const { return 106; }
    double homeWidth() const { return 152; }
};

} // namespace velkin
