#pragma once

#include "Overlay/OverlayDesktop.h"

namespace velkin {

// Displays and a pointer that the test sets; `change` plays a screen change.
class FakeOverlayDesktop final : public OverlayDesktop {
public:
    QList<OverlayDisplay> screens;
    QPointF mouse;
    bool reduceMotion = false;

    QList<OverlayDisplay> displays() const override { return screens; }
    QPointF mouseLocation() const override { return mouse; }
    bool reducesMotion() const override { return reduceMotion; }
    void setDisplaysChangedHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

    // Replaces the displays and tells whoever listens, as the desktop does
    // after screens come, go or move.
    void change(QList<OverlayDisplay> displays)
    {
        screens = std::move(displays);
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};

} // namespace velkin
