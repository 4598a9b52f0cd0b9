#pragma once

#include "SharedUI/KeptPictures.h"
#include "SharedUI/WozzleView.h"

#include <QFont>
#include <QSizeF>
#include <QStaticText>

namespace velkin {

// An agent's round avatar: its head on a disc of its background colour,
// alive with its mood. A dozing face lets a "z" rise out of its top-right
// corner, over the disc's edge.
class WozzleFace : public WozzleView {
    Q_OBJECT
    QML_ELEMENT
    // The diameter in points; also the implicit width and height.
    Q_PROPERTY(double size READ diameter WRITE setDiameter NOTIFY diameterChanged)
    // False stills the face whatever its mood.
    Q_PROPERTY(bool animates READ animates WRITE setAnimates NOTIFY animatesChanged)

public:
    explicit WozzleFace(QQuickItem* parent = nullptr);

    double diameter() const { return m_diameter; }
    void setDiameter(double diameter);
    bool animates() const { return m_animates; }
    void setAnimates(bool animates);

Q_SIGNALS:
    void diameterChanged();
    void animatesChanged();

protected:
    QMarginsF overhang() const override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void paintPicture(QPainter& painter) override;

private:
    void paintZ(QPainter& painter, double phase);
    // Tells the motion how many device pixels across the face draws.
    void measurePixels();

    // The rising letter, laid out for one diameter and device.
    struct Letter {
        double diameter = 0;
        double dpi = 0;
        QFont font;
        QStaticText text;
        QSizeF box;
    };

    double m_diameter = 0;
    bool m_animates = true;
    Letter m_z;
    KeptPictures m_heads;
};

} // namespace velkin
