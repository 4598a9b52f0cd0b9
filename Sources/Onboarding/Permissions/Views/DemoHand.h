#pragma once

#include <QDateTime>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The drag tile's demonstration hand: a closed hand carrying the row up
// into the list, over and over, drawn at `now` since `shownAt`. Fills the
// tile's whole drawing; takes no clicks.
class DemoHand : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime shownAt READ shownAt WRITE setShownAt NOTIFY shownAtChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)

public:
    explicit DemoHand(QQuickItem* parent = nullptr);

    const QDateTime& shownAt() const { return m_shownAt; }
    void setShownAt(const QDateTime& at);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    // The hand's centre in the drawing at `now`.
    QPointF centre() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shownAtChanged();
    void nowChanged();

private:
    QDateTime m_shownAt;
    QDateTime m_now;
};

} // namespace velkin
