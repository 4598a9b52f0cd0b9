/*
 * Turns Qt's hover, press and drag events into the notch's signals, each checked against the hit
 * rectangles. Hover moves go through pointerAt(), which decides between entering and leaving; an
 * exit is believed only when the global cursor has really left, and until then a timer keeps
 * asking. Drags pass acceptsDrop() on entering, on moving and again on dropping, so the answer
 * follows the pointer's position.
 */
#include "Home/Notch/NotchHoverView.h"

#include "Core/Notch/NotchTiming.h"

#include <QCursor>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QQuickWindow>

#include <algorithm>

namespace velkin {

namespace {

bool isImageFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    // Folders and paths that do not exist are refused here.
    if (!file.isFile())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    // The parent types count too, so a format that derives from an image type passes even if its
    // own name does not start with image/.
    const QStringList kinds = QStringList(type.name()) + type.allAncestors();
    return std::any_of(kinds.begin(), kinds.end(),
        [](const QString& kind) { return kind.startsWith(QStringLiteral("image/")); });
}

} // namespace

NotchHoverView::NotchHoverView(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Hover, mouse and drop events are all off by default for a QQuickItem; without these three
    // calls the handlers below would not run.
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setFlag(ItemAcceptsDrops);
    m_cursorPoll.setInterval(NotchTiming::hoverPoll);
    // Runs only between a doubtful exit and its outcome: report() stops the timer, as does the
    // pointer's return.
    connect(&m_cursorPoll, &QTimer::timeout, this, [this] {
        if (!isCursorInsideWindow())
            report(false);
    });
}

void NotchHoverView::setHitRects(const std::optional<QList<QRectF>>& rects)
{
    if (rects == m_hitRects)
        return;
    m_hitRects = rects;
}

bool NotchHoverView::isOnNotch(const QPointF& point) const
{
    if (!m_hitRects)
        return contains(point);
    return std::any_of(m_hitRects->begin(), m_hitRects->end(), [&](const QRectF& rect) { return rect.contains(point); });
}

QList<QUrl> NotchHoverView::imageFiles(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty() || !std::all_of(urls.begin(), urls.end(), isImageFile))
        return {};
    return urls;
}

void NotchHoverView::hoverEnterEvent(QHoverEvent* event)
{
    pointerAt(event->position());
}

void NotchHoverView::hoverMoveEvent(QHoverEvent* event)
{
    pointerAt(event->position());
}

void NotchHoverView::hoverLeaveEvent(QHoverEvent*)
{
    pointerExited();
}

void NotchHoverView::pointerAt(const QPointF& point)
{
    // A move outside the hit rectangles is an exit only after an entry; otherwise the pointer is
    // just crossing the transparent room.
    if (isOnNotch(point))
        pointerEntered();
    else if (m_isInside)
        pointerExited();
}

void NotchHoverView::pointerEntered()
{
    // Must come before the early return: m_isInside is still true while the poll runs, so a
    // returning pointer would otherwise leave it ticking.
    m_cursorPoll.stop();
    if (m_isInside)
        return;
    m_isInside = true;
    Q_EMIT hoverChanged(true);
}

void NotchHoverView::pointerExited()
{
    // m_isInside stays true while the poll runs, so listeners hear nothing of a false exit.
    if (isCursorInsideWindow())
        m_cursorPoll.start();
    else
        report(false);
}

void NotchHoverView::report(bool inside)
{
    m_cursorPoll.stop();
    // Repeated reports emit nothing, so listeners hear entries and exits in turn.
    if (m_isInside == inside)
        return;
    m_isInside = inside;
    Q_EMIT hoverChanged(inside);
}

bool NotchHoverView::isCursorInsideWindow() const
{
    const QQuickWindow* shown = window();
    if (!shown)
        return false;
    const QPoint cursor = QCursor::pos();
    // QRect's bottom() is top + height - 1, so with a top of 0 and a height of 40 it is 39, and
    // the + 1 below lets y = 40 count.
    const QRect frame = shown->geometry();
    // Both horizontal edges count, the top one being where the pointer rests
    // against the top of the screen; the right edge does not.
    if (cursor.x() < frame.left() || cursor.x() > frame.right() || cursor.y() < frame.top()
        || cursor.y() > frame.bottom() + 1)
        return false;
    // Hit rectangles are in view coordinates, so the global cursor is mapped before the test;
    // without them the window's frame decides alone.
    return !m_hitRects || isOnNotch(mapFromGlobal(cursor));
}

void NotchHoverView::mousePressEvent(QMouseEvent* event)
{
    if (isOnNotch(event->position()))
        Q_EMIT clicked();
    // The press ends here either way.
    event->accept();
}

bool NotchHoverView::acceptsDrop(const QDropEvent& event) const
{
    // Not from this application's own windows.
    return !event.source() && isOnNotch(event.position()) && !imageFiles(*event.mimeData()).isEmpty();
}

void NotchHoverView::dragEnterEvent(QDragEnterEvent* event)
{
    // Taken either way, so that the moves of the drag keep coming here.
    event->accept();
    if (!acceptsDrop(*event)) {
        event->setDropAction(Qt::IgnoreAction);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    Q_EMIT dropTargetChanged(true);
    Q_EMIT dragEntered();
}

void NotchHoverView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void NotchHoverView::dragLeaveEvent(QDragLeaveEvent*)
{
    Q_EMIT dropTargetChanged(false);
}

void NotchHoverView::dropEvent(QDropEvent* event)
{
    // Tested again because the drop brings its own position; a refused drop yields an empty list
    // and is ignored.
    const QList<QUrl> files = acceptsDrop(*event) ? imageFiles(*event->mimeData()) : QList<QUrl>();
    if (files.isEmpty()) {
        event->ignore();
    } else {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        Q_EMIT filesDropped(files);
    }
    // The drag has ended.
    Q_EMIT dropTargetChanged(false);
}

void NotchHoverView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // A view out of its window polls nothing and tells nothing.
    if (change == ItemSceneChange && !value.window)
        m_cursorPoll.stop();
}

} // namespace velkin
