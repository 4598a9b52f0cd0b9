#pragma once

#include "Overlay/BuddyState.h"
#include "Overlay/FrameInputs.h"
#include "SharedUI/SolidShape.h"

#include <QDateTime>
#include <QList>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QSizeF>

namespace velkin {

// A drawing layer of one display's overlay that paints only the area its
// drawing covers: it places and sizes itself over that area inside the
// layer (nothing at all when there is nothing to draw), so that a mostly
// empty full-screen layer costs no full-screen texture. Subclasses work out
// their drawing from the state, the display and the frame's time.
class LayerCanvas : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT

    Q_PROPERTY(velkin::BuddyState* state READ state WRITE setState NOTIFY inputsChanged)
    Q_PROPERTY(double displayID READ displayID WRITE setDisplayID NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY inputsChanged)
    // The whole layer, in which the drawing is kept.
    Q_PROPERTY(QSizeF layerSize READ layerSize WRITE setLayerSize NOTIFY inputsChanged)

public:
    explicit LayerCanvas(QQuickItem* parent = nullptr);

    BuddyState* state() const { return m_inputs.state(); }
    void setState(BuddyState* state);
    double displayID() const { return m_inputs.displayID(); }
    void setDisplayID(double displayID);
    const QDateTime& now() const { return m_inputs.now(); }
    void setNow(const QDateTime& now);
    QSizeF layerSize() const { return m_layerSize; }
    void setLayerSize(const QSizeF& size);

    // Where the drawing puts paint, in this item's coordinates: areas that
    // may overlap, each filled by the winding rule. An outline's area is a
    // band along its line, not the box around it.
    QList<QPainterPath> solidAreas() const override { return m_paintedAreas; }

    void paint(QPainter* painter) final;

Q_SIGNALS:
    void inputsChanged();

protected:
    // Works out the drawing for the current inputs (the state is set) and
    // returns the area it covers, in layer coordinates.
    virtual QRectF prepare(const BuddyState& state, quint32 displayID, const QDateTime& now) = 0;
    // Paints the prepared drawing in layer coordinates.
    virtual void paintLayer(QPainter& painter) = 0;

    // Where the prepared drawing puts paint, in layer coordinates; by
    // default all of the area prepare() returned.
    virtual QList<QPainterPath> paintAreas(const QRectF& covered) const;

    // Called after every change of the inputs, for what follows from them.
    virtual void inputsRefreshed() { }

    // The band within `reach` of a line, with a margin all round for
    // antialiasing.
    static QPainterPath band(const QPainterPath& line, double reach);

private:
    void refresh();

    FrameInputs m_inputs;
    QSizeF m_layerSize;
    QList<QPainterPath> m_paintedAreas;
};

} // namespace velkin
