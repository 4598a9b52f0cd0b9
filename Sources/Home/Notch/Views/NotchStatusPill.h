#pragma once

#include "SharedUI/SolidShape.h"

#include <QDateTime>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchPillPresenter;
struct NotchPillShape;

// The status pill at `now`: the black eared silhouette growing out of the
// notch, changing width or closing into it, and inside it the style's glow,
// label and animated mark, clipped to the silhouette. The item is the pill
// frame plus its two ears wide and the frame high; the silhouette hangs
// from its top centre. It paints nothing outside the silhouette.
class NotchStatusPill : public QQuickPaintedItem, public SolidShape {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/Notch/NotchPillPresenter.h")

    Q_PROPERTY(velkin::NotchPillPresenter* pill READ pill WRITE setPill NOTIFY pillChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    // The screen's pill frame.
    Q_PROPERTY(QSizeF pillSize READ pillSize WRITE setPillSize NOTIFY pillSizeChanged)

public:
    explicit NotchStatusPill(QQuickItem* parent = nullptr);

    NotchPillPresenter* pill() const { return m_pill; }
    void setPill(NotchPillPresenter* pill);
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    const QSizeF& pillSize() const { return m_pillSize; }
    void setPillSize(const QSizeF& size);

    void paint(QPainter* painter) override;
    QList<QPainterPath> solidAreas() const override;

Q_SIGNALS:
    void pillChanged();
    void nowChanged();
    void pillSizeChanged();

private:
    // How long the pill has been changing at `now`.
    double elapsed() const;
    QPainterPath silhouette(const NotchPillShape& shape) const;

    QPointer<NotchPillPresenter> m_pill;
    QDateTime m_now;
    QSizeF m_pillSize;
};

} // namespace velkin
