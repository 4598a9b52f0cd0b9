#pragma once

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QDropEvent;
class QMimeData;

namespace velkin {

// The content of a notch panel, under everything the panel draws: it turns
// the pointer into plain signals. The pointer came onto or left the notch,
// the notch was pressed, image files were dragged onto it, such a drag is
// over it, and they were dropped. Given hit rectangles (the notch and the
// badge of a badge-sized panel) it reacts only inside them, so that the
// transparent room around the notch does not count; otherwise anywhere.
// An exit reported while the pointer is still over the notch does not end
// the hover; a short poll of the pointer then watches for the real exit.
class NotchHoverView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NotchHoverView(QQuickItem* parent = nullptr);

    const std::optional<QList<QRectF>>& hitRects() const { return m_hitRects; }
    // In the view's coordinates; none means the whole view. Takes effect
    // from the pointer's next move.
    void setHitRects(const std::optional<QList<QRectF>>& rects);

    // Whether a point of the view lies on the notch.
    bool isOnNotch(const QPointF& point) const;
    bool isInside() const { return m_isInside; }

    // The files of a drag when every one is a local image file (one that is
    // not refuses them all); none otherwise.
    static QList<QUrl> imageFiles(const QMimeData& data);

Q_SIGNALS:
    void hoverChanged(bool inside);
    void clicked();
    void dragEntered();
    void dropTargetChanged(bool target);
    void filesDropped(const QList<QUrl>& files);

protected:
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void pointerAt(const QPointF& point);
    void pointerEntered();
    void pointerExited();
    void report(bool inside);
    bool isCursorInsideWindow() const;
    bool acceptsDrop(const QDropEvent& event) const;

    std::optional<QList<QRectF>> m_hitRects;
    bool m_isInside = false;
    QTimer m_cursorPoll;
};

} // namespace velkin
