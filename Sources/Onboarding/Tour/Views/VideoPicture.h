#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QVideoSink>

namespace velkin {

// The picture of a media player, filling the item and cropped, never
// letterboxed: the player draws into `sink()`, and each new frame is painted
// with the software painter, so the screen and tests show the same pixels.
class VideoPicture final : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit VideoPicture(QQuickItem* parent = nullptr);

    QVideoSink* sink() { return &m_sink; }
    // The last frame shown; null before the first.
    const QImage& frame() const { return m_frame; }

    void paint(QPainter* painter) override;

private:
    QVideoSink m_sink;
    QImage m_frame;
};

} // namespace velkin
