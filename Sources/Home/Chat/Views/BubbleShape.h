#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// A chat bubble's background: the bubble outline filled with a vertical
// gradient (one colour for a flat bubble). The item reaches `overhang`
// points past the bubble on each side and below it, where a tail curls out.
class BubbleShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tail tail READ tail WRITE setTail NOTIFY lookChanged)
    Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor NOTIFY lookChanged)
    Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor NOTIFY lookChanged)
    Q_PROPERTY(double overhang READ overhang CONSTANT)

public:
    enum class Tail { None, Left, Right };
    Q_ENUM(Tail)

    explicit BubbleShape(QQuickItem* parent = nullptr);

    Tail tail() const { return m_tail; }
    void setTail(Tail tail);
    const QColor& topColor() const { return m_topColor; }
    void setTopColor(const QColor& color);
    const QColor& bottomColor() const { return m_bottomColor; }
    void setBottomColor(const QColor& color);
    static double overhang();

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    Tail m_tail = Tail::None;
    QColor m_topColor;
    QColor m_bottomColor;
};

} // namespace velkin
