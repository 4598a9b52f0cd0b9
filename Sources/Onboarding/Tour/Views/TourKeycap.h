#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// One keyboard key on the tour card: a dark cap with its name, and which key
// of that name where there are two, that glows in the companion's colour while the key is held, and in between
// while it lights or darkens. The item reaches
// `margin` beyond the cap on every side for the cap's shadow or glow.
class TourKeycap : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString glyph MEMBER m_glyph NOTIFY changed)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY changed)
    // 0 dark to 1 lit.
    Q_PROPERTY(double light MEMBER m_light NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(double capSize MEMBER m_capSize NOTIFY changed)
    // Negative: the cap's default for its size.
    Q_PROPERTY(double radius MEMBER m_radius NOTIFY changed)
    Q_PROPERTY(double glyphSize MEMBER m_glyphSize NOTIFY changed)
    // Negative: none, so a small cap shows its glyph alone.
    Q_PROPERTY(double labelSize MEMBER m_labelSize NOTIFY changed)
    Q_PROPERTY(double margin READ margin CONSTANT)

public:
    explicit TourKeycap(QQuickItem* parent = nullptr);

    static constexpr double margin() { return 8; }
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QString m_glyph;
    QString m_label;
    double m_light = 0;
    QColor m_color;
    double m_capSize = 84;
    double m_radius = -1;
    double m_glyphSize = -1;
    double m_labelSize = -1;
};

} // namespace velkin
