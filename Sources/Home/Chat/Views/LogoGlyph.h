#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The sidebar's logo stroked over the whole item in `color`, with round caps
// and joins; `isFlat` draws it blinking.
class LogoGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isFlat READ isFlat WRITE setFlat NOTIFY glyphChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY glyphChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY glyphChanged)

public:
    explicit LogoGlyph(QQuickItem* parent = nullptr);

    bool isFlat() const { return m_isFlat; }
    void setFlat(bool isFlat);
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void glyphChanged();

private:
    template <typename T> void change(T& field, const T& value);

    bool m_isFlat = false;
    QColor m_color = Qt::white;
    double m_lineWidth = 1;
};

} // namespace velkin
