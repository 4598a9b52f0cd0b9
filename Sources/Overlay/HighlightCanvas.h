#pragma once

#include "Overlay/LayerCanvas.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

// The user's own marks on one display: the fading trail of a highlight in
// the companion's colour, the ring around the pointer while it is drawn, and
// the short flash of a click.
class HighlightCanvas : public LayerCanvas {
    Q_OBJECT
    QML_ELEMENT

    // Whether anything can still move; the layer's clock runs while it can.
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)

public:
    explicit HighlightCanvas(QQuickItem* parent = nullptr);

    bool animating() const { return m_animating; }

Q_SIGNALS:
    void animatingChanged();

protected:
    QRectF prepare(const BuddyState& state, quint32 displayID, const QDateTime& now) override;
    void paintLayer(QPainter& painter) override;
    QList<QPainterPath> paintAreas(const QRectF& covered) const override;
    void inputsRefreshed() override;

private:
    struct Run {
        QPainterPath path;
        QColor color;
    };
    struct Ring {
        QRectF circle;
        double opacity = 0;
    };

    QList<Run> m_runs;
    std::optional<Ring> m_pointerRing;
    std::optional<Ring> m_clickRing;
    bool m_pendingAnimating = false;
    bool m_animating = false;
};

} // namespace velkin
