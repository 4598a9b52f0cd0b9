#pragma once

#include <QRasterWindow>
#include <QRectF>

namespace velkin {

// One dimming pane over a screen: black at 69 % opacity, outside the window
// manager's control, never focused, and letting every click through to what
// lies beneath.
class ScrimWindow final : public QRasterWindow {
    Q_OBJECT
public:
    // How much of the screen shows through.
    static constexpr double opacity = 0.69;

    // `frame` is in global screen points (origin at the bottom left of the
    // primary screen, y up).
    explicit ScrimWindow(const QRectF& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velkin
