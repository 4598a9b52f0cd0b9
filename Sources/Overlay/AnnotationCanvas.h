#pragma once

#include "Overlay/LayerCanvas.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The assistant's outlines on one display, each tracing itself in from its
// trace start in a hand-drawn wobble, with its caption above it.
class AnnotationCanvas : public LayerCanvas {
    Q_OBJECT
    QML_ELEMENT

    // Until when the outlines move; the layer's clock ticks until then.
    Q_PROPERTY(QDateTime redrawUntil READ redrawUntil NOTIFY redrawUntilChanged)

public:
    explicit AnnotationCanvas(QQuickItem* parent = nullptr);

    const QDateTime& redrawUntil() const { return m_redrawUntil; }

Q_SIGNALS:
    void redrawUntilChanged();

protected:
    QRectF prepare(const BuddyState& state, quint32 displayID, const QDateTime& now) override;
    void paintLayer(QPainter& painter) override;
    QList<QPainterPath> paintAreas(const QRectF& covered) const override;
    void inputsRefreshed() override;

private:
    struct Outline {
        QPainterPath path;
        QColor stroke;
        QColor glow;
        double lineWidth = 0;
        double glowRadius = 0;
        // The caption, when the outline has one.
        QString caption;
        QRectF captionRect;
        QColor captionText;
        double captionOpacity = 0;
    };

    QList<Outline> m_outlines;
    QDateTime m_pendingRedrawUntil;
    QDateTime m_redrawUntil;
};

} // namespace velkin
