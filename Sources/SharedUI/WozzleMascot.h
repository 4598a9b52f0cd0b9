#pragma once

#include "SharedUI/Glow.h"
#include "SharedUI/WozzleView.h"

namespace velkin {

// An agent standing on a soft glow with two paws. The item's width is the
// mascot's width; its implicit height is 0.74 of that. The head pivots low,
// as on a neck. A mascot of paws alone never moves.
class WozzleMascot : public WozzleView {
    Q_OBJECT
    QML_ELEMENT
    // Moves the paws down by this share of the width.
    Q_PROPERTY(double pawDrop READ pawDrop WRITE setPawDrop NOTIFY pawDropChanged)
    // Draws the head (with its glow), the paws, or both, so that a caller can
    // put them on two planes.
    Q_PROPERTY(velkin::MascotEnums::Layers layers READ layers WRITE setLayers NOTIFY layersChanged)

public:
    explicit WozzleMascot(QQuickItem* parent = nullptr);

    double pawDrop() const { return m_pawDrop; }
    void setPawDrop(double drop);
    MascotEnums::Layers layers() const { return MascotEnums::Layers(m_layers); }
    void setLayers(MascotEnums::Layers layers);

Q_SIGNALS:
    void pawDropChanged();
    void layersChanged();

protected:
    QMarginsF overhang() const override;
    void paintPicture(QPainter& painter) override;

private:
    double m_pawDrop = 0;
    WozzleMascotLayers m_layers = WozzleMascotLayers::All;
    Glow m_glow;
};

} // namespace velkin
