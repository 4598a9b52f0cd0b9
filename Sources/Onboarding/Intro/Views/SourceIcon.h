#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The small icon of a survey answer, 17 x 17: the answer's own mark, drawn
// here in vectors.
class SourceIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // An AttributionSource.
    Q_PROPERTY(int source READ source WRITE setSource NOTIFY sourceChanged)

public:
    explicit SourceIcon(QQuickItem* parent = nullptr);

    int source() const { return m_source; }
    void setSource(int source);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();

private:
    int m_source = 0;
};

// A plain symbol of the card drawn in one colour: the Back button's chevron
// and the picked tile's check mark.
class IntroSymbol : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Symbol symbol MEMBER m_symbol WRITE setSymbol NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color WRITE setColor NOTIFY changed)

public:
    enum class Symbol { ChevronLeft, Checkmark, Play };
    Q_ENUM(Symbol)

    explicit IntroSymbol(QQuickItem* parent = nullptr);

    void setSymbol(Symbol symbol);
    void setColor(const QColor& color);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    Symbol m_symbol = Symbol::ChevronLeft;
    QColor m_color;
};

} // namespace velkin
