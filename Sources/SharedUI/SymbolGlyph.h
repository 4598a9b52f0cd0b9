#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// A small symbol of the views (a button's glyph, a settings page's icon, a
// voice, an app's fallback) drawn as our own vector glyph centred in the item,
// in `color`, its strokes as heavy as `weight` (1 regular, up to 2 bold). The
// names follow the usual symbol names ("xmark", "chevron.right", "mic.fill",
// ...); an unknown name draws nothing.
class SymbolGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY glyphChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY glyphChanged)
    Q_PROPERTY(double weight READ weight WRITE setWeight NOTIFY glyphChanged)

public:
    explicit SymbolGlyph(QQuickItem* parent = nullptr);

    const QString& name() const { return m_name; }
    void setName(const QString& name);
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    double weight() const { return m_weight; }
    void setWeight(double weight);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void glyphChanged();

private:
    QString m_name;
    QColor m_color = Qt::white;
    double m_weight = 1;
};

} // namespace velkin
