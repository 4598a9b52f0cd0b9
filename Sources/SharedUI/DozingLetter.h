#pragma once

#include <QQuickItem>

#include <optional>

namespace velkin {

// The "z" that rises out of a dozing face's top-right corner and fades. The
// letter is drawn once into an image at the window's resolution, and each
// frame only moves and fades it: a dozing face's frames paint nothing, and
// the window draws again only the letter's few pixels.
class DozingLetter final : public QQuickItem {
    Q_OBJECT

public:
    explicit DozingLetter(QQuickItem* parent);

    // Lays the letter out for a face `diameter` points across.
    void setDiameter(double diameter);
    // Shows the letter at `phase` of its rise (0 on the face's corner, 1
    // risen and faded), or hides it.
    void rise(std::optional<double> phase);

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QImage draw(double ratio) const;

    double m_diameter = 0;
    // The device pixel ratio the letter's image was drawn at; 0 for none.
    double m_drawnRatio = 0;
};

} // namespace velkin
