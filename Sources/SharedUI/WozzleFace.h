#pragma once

#include "SharedUI/KeptPictures.h"
#include "SharedUI/WozzleView.h"

namespace velkin {

class DozingLetter;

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
    // The head is painted again only when its pose changed; the "z" moves.
    void repose() override;

private:
    // What the head is painted from.
    struct Head {
        double scale = 0;
        double tilt = 0;
        double bob = 0;
        double openness = 0;

        bool operator==(const Head&) const = default;
    };

    Head head(const WozzlePose& pose) const;
    // Tells the motion how many device pixels across the face draws.
    void measurePixels();

    double m_diameter = 0;
    bool m_animates = true;
    DozingLetter* m_z;
    Head m_painted;
    KeptPictures m_heads;
};

} // namespace velkin
