#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The tour card's small line symbols, drawn to fill the item: a sound wave,
// a microphone, the up-and-down chevron of a menu, a scribble, the mouse
// pointer (black with a thin light rim), a keyboard and a ticked circle.
class TourSymbol : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Symbol symbol MEMBER m_symbol NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    // The stroke's width for the line symbols.
    Q_PROPERTY(double weight MEMBER m_weight NOTIFY changed)

public:
    enum class Symbol { Waveform, Microphone, ChevronUpDown, Scribble, Pointer, Keyboard, CheckCircle };
    Q_ENUM(Symbol)

    explicit TourSymbol(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The pointer `height` points tall, its tip at `tip`, rimmed in white.
    static void paintPointer(QPainter& painter, const QPointF& tip, double height, const QColor& color);

Q_SIGNALS:
    void changed();

private:
    Symbol m_symbol = Symbol::Waveform;
    QColor m_color;
    double m_weight = 1.5;
};

} // namespace velkin
