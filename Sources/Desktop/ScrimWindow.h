#pragma once

#include "Desktop/InputShapeRenewal.h"

#include <QRasterWindow>
#include <QRectF>

namespace velkin {

// One dimming pane over a screen: black at 69 % opacity at full strength,
// outside the window manager's control, never focused, and letting every
// click through to what lies beneath. VelkinScrim holds its panes at full
// strength; the application's scrim fades its own in and out.
class ScrimWindow final : public QRasterWindow {
    Q_OBJECT
public:
    // How much of the screen shows through at full strength.
    static constexpr double opacity = 0.69;

    // `frame` is in global screen points (origin at the bottom left of the
    // primary screen, y up).
    explicit ScrimWindow(const QRectF& frame);

    // From 0 (clear) to 1 (the full dim); values outside are clamped.
    double strength() const { return m_strength; }
    void setStrength(double strength);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double m_strength = 1;
    InputShapeRenewal m_inputRenewal { *this };
};

} // namespace velkin
