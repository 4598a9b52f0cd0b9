#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The selected chat row's background over the whole item: a rounded
// rectangle of `radius` filled with a gradient from `topInk` at its top-left
// corner to `bottomInk` at its bottom-right, and a 1-point edge inside it
// that fades from `edgeInk` along the top to clear at the middle.
class SelectedRowFill : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor topInk READ topInk WRITE setTopInk NOTIFY lookChanged)
    Q_PROPERTY(QColor bottomInk READ bottomInk WRITE setBottomInk NOTIFY lookChanged)
    Q_PROPERTY(QColor edgeInk READ edgeInk WRITE setEdgeInk NOTIFY lookChanged)

public:
    explicit SelectedRowFill(QQuickItem* parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    const QColor& topInk() const { return m_topInk; }
    void setTopInk(const QColor& ink);
    const QColor& bottomInk() const { return m_bottomInk; }
    void setBottomInk(const QColor& ink);
    const QColor& edgeInk() const { return m_edgeInk; }
    void setEdgeInk(const QColor& ink);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    template<typename Value>
    void change(Value& field, const Value& value);

    double m_radius = 0;
    QColor m_topInk;
    QColor m_bottomInk;
    QColor m_edgeInk;
};

} // namespace velkin
