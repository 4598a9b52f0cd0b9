#pragma once

#include <QDateTime>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// The white ring that sweeps once round the jump-to-latest button when the
// user's own message lands while they read further up: it starts at the top,
// closes clockwise and fades out. Drawn at `now`; nothing without a sweep.
class JumpRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Invalid when no sweep has started.
    Q_PROPERTY(QDateTime startedAt READ startedAt WRITE setStartedAt NOTIFY startedAtChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    // When the sweep is over and frames may stop.
    Q_PROPERTY(QDateTime ends READ ends NOTIFY startedAtChanged)

public:
    explicit JumpRing(QQuickItem* parent = nullptr);

    const QDateTime& startedAt() const { return m_startedAt; }
    void setStartedAt(const QDateTime& startedAt);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    QDateTime ends() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void startedAtChanged();
    void nowChanged();

private:
    QDateTime m_startedAt;
    QDateTime m_now;
};

} // namespace velkin
