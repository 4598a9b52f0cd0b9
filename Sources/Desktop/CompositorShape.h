#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>

#include <functional>

class QWindow;

namespace velkin {

class CompositorWatch;

// Keeps a translucent window from painting an opaque box where no
// compositing manager runs: there the window is shaped (X's Shape extension,
// through the window's mask) to the region its owner says it draws, and
// under a compositing manager it is whole again. Managers start and crash
// while the window lives; the watch says when. The owner calls `reshape`
// whenever what the window draws may have moved.
class CompositorShape final : public QObject {
    Q_OBJECT
public:
    // `drawn` gives the drawn region in the window's own pixels. The window
    // and the watch outlive this object.
    CompositorShape(QWindow& window, const CompositorWatch& compositor, std::function<QRegion()> drawn,
        QObject* parent = nullptr);

    bool isShaped() const { return m_isShaped; }
    void reshape();

private:
    void composite(bool composited);

    QWindow& m_window;
    std::function<QRegion()> m_drawn;
    bool m_isShaped = false;
    QRegion m_shape;
};

} // namespace velkin
