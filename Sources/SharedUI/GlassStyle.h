#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The glass button style's values for QML: `GlassStyle.labelFont` and so on.
class GlassStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double defaultHeight READ defaultHeight CONSTANT)
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QColor labelColor READ labelColor CONSTANT)
    Q_PROPERTY(QColor disabledLabelColor READ disabledLabelColor CONSTANT)
    // Milliseconds over which a change of the hover scale eases out.
    Q_PROPERTY(int hoverDuration READ hoverDuration CONSTANT)
    Q_PROPERTY(double labelInset READ labelInset CONSTANT)

public:
    explicit GlassStyle(QObject* parent = nullptr);

    static double defaultHeight();
    // Semibold, 14.5 points high on the primary screen.
    static QFont labelFont();
    static QColor labelColor();
    static QColor disabledLabelColor();
    static int hoverDuration();
    static double labelInset();
    // The capsule's width for its designed width and its label's width.
    Q_INVOKABLE static double fittedWidth(double designed, double labelWidth);
};

} // namespace velkin
