#pragma once

#include <QDateTime>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The thumbs-up on a user message an agent took up: a hand on a small glass
// disc with a soft shadow, popping in shortly after `givenAt` and still from
// then on. The disc fills the item less its `margin`, kept for the shadow.
class ThumbsUpBadge : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime givenAt READ givenAt WRITE setGivenAt NOTIFY givenAtChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    // When the pop is over and frames may stop.
    Q_PROPERTY(QDateTime settles READ settles NOTIFY givenAtChanged)
    Q_PROPERTY(double margin READ margin CONSTANT)

public:
    explicit ThumbsUpBadge(QQuickItem* parent = nullptr);

    const QDateTime& givenAt() const { return m_givenAt; }
    void setGivenAt(const QDateTime& givenAt);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    QDateTime settles() const;
    static double margin();

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void givenAtChanged();
    void nowChanged();

private:
    QDateTime m_givenAt;
    QDateTime m_now;
};

} // namespace velkin
