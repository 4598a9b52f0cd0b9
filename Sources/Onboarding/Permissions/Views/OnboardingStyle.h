/*
 * Hands QML the permission panel's colours, measurements and app name through one object per
 * engine. Every property is CONSTANT, so a binding has no change signal to follow, and each getter
 * has to keep giving the same answer for as long as the object lives. The button's label colour
 * depends on an argument, the look, so it is an invokable method and not a property.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The permission panel's colours and type sizes, for QML.
class OnboardingStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor title READ title CONSTANT)
    Q_PROPERTY(QColor subtitle READ subtitle CONSTANT)
    Q_PROPERTY(double titleSize READ titleSize CONSTANT)
    Q_PROPERTY(double subtitleSize READ subtitleSize CONSTANT)
    Q_PROPERTY(double buttonLabelSize READ buttonLabelSize CONSTANT)
    Q_PROPERTY(double buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(double buttonSidePadding READ buttonSidePadding CONSTANT)
    Q_PROPERTY(double dashesWidth READ dashesWidth CONSTANT)
    Q_PROPERTY(double dashHeight READ dashHeight CONSTANT)
    Q_PROPERTY(double closeBox READ closeBox CONSTANT)
    Q_PROPERTY(double checkBox READ checkBox CONSTANT)
    Q_PROPERTY(double panelWidth READ panelWidth CONSTANT)
    Q_PROPERTY(double panelHeight READ panelHeight CONSTANT)
    Q_PROPERTY(QColor tileHint READ tileHint CONSTANT)
    Q_PROPERTY(QColor rowLabel READ rowLabel CONSTANT)
    Q_PROPERTY(double tileHintSize READ tileHintSize CONSTANT)
    Q_PROPERTY(double tileHintMinimumSize READ tileHintMinimumSize CONSTANT)
    Q_PROPERTY(double rowLabelSize READ rowLabelSize CONSTANT)
    Q_PROPERTY(double rowIconSide READ rowIconSide CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(double tileWidth READ tileWidth CONSTANT)
    Q_PROPERTY(double tileHeight READ tileHeight CONSTANT)
    Q_PROPERTY(QRectF appRow READ appRow CONSTANT)
    Q_PROPERTY(double handHeadroom READ handHeadroom CONSTANT)

public:
    // A colour that varied at run time would not reach QML through a CONSTANT property; it would
    // first need a NOTIFY signal.
    QColor title() const;
    QColor subtitle() const;
    // The label colour of a button look.
    Q_INVOKABLE QColor buttonLabel(int look) const;
    // The title and subtitle sizes are fixed here in the header, so changing one rebuilds every
    // file that includes it; the other getters are only declared here.
    double titleSize() const { return 14; }
    double subtitleSize() const { return 12; }
    double buttonLabelSize() const;
    double buttonHeight() const;
    double buttonSidePadding() const;
    double dashesWidth() const;
    double dashHeight() const;
    double closeBox() const;
    double checkBox() const;
    double panelWidth() const;
    double panelHeight() const;
    QColor tileHint() const;
    QColor rowLabel() const;
    double tileHintSize() const;
    double tileHintMinimumSize() const;
    double rowLabelSize() const;
    double rowIconSide() const;
    QString appName() const;
    double tileWidth() const;
    double tileHeight() const;
    // A rectangle and not just a size, so QML gets a position along with the width and height.
    QRectF appRow() const;
    double handHeadroom() const;
};

} // namespace velkin
