#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// A symbol of the settings window (a sidebar page, a row's icon, a voice,
// the magnifier, the tick), drawn as our own vector glyph centred in the
// item, in `color`, its strokes as heavy as `weight` (1 regular, up to 2
// bold). An unknown name draws nothing.
class SettingsSymbol : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY symbolChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY symbolChanged)
    Q_PROPERTY(double weight READ weight WRITE setWeight NOTIFY symbolChanged)

public:
    explicit SettingsSymbol(QQuickItem* parent = nullptr);

    const QString& name() const { return m_name; }
    void setName(const QString& name);
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    double weight() const { return m_weight; }
    void setWeight(double weight);

    // Whether a glyph of that name is drawn.
    static bool isKnown(const QString& name);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void symbolChanged();

private:
    QString m_name;
    QColor m_color = Qt::white;
    double m_weight = 1;
};

} // namespace velkin
