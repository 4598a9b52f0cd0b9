#pragma once

#include "Desktop/InputShapeRenewal.h"

#include <QObject>
#include <QPointer>
#include <QRegion>

#include <functional>
#include <optional>

class QWindow;

namespace velkin {

class CompositorWatch;

// Keeps a translucent window from painting an opaque box where no
// compositing manager runs: there the window is shaped (X's bounding shape)
// to the region its owner says it draws, and under a compositing manager it
// is whole again. Managers start and crash while the window lives; the watch
// says when. A window whose drawing is what the user presses also takes the
// pointer only there (its input shape, with or without a manager), so that
// the transparent rest of it, and the window manager's frame around it, let
// clicks through; under a manager it may take the pointer over more, where it
// keeps clear (`pointer`), which X cannot give a shaped window. The owner
// calls `reshape` whenever what the window draws may have moved, and with
// each frame: the input shape is renewed with each frame where the
// compositor would drop it (InputShapeRenewal).
class CompositorShape final : public QObject {
    Q_OBJECT
public:
    enum class Input {
        // The window's input is its own affair (the overlay takes none).
        Untouched,
        FollowsDrawing,
    };

    // `drawn` gives the drawn region in the window's own logical pixels (the
    // X server gets them in device pixels), `pointer` (none: the drawn
    // region) where it takes the pointer under a manager.
    // The window and the watch outlive this object.
    CompositorShape(QWindow& window, const CompositorWatch& compositor, std::function<QRegion()> drawn,
        Input input, QObject* parent = nullptr, std::function<QRegion()> pointer = {});

    bool isShaped() const { return m_isShaped; }
    void reshape();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void composite(bool composited);

    QWindow& m_window;
    std::function<QRegion()> m_drawn;
    std::function<QRegion()> m_pointer;
    Input m_input;
    bool m_isShaped = false;
    // What the window was last shaped to; none while it is whole.
    std::optional<QRegion> m_shape;
    std::optional<QRegion> m_inputShape;
    InputShapeRenewal m_inputRenewal;
};

} // namespace velkin
