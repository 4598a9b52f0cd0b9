#pragma once

#include "Overlay/OverlayDesktop.h"

#include <optional>
#include <utility>

namespace velkin {

// Displays and a pointer that the test sets; `change` plays a screen change,
// and `move` the pointer's motion where the desktop reports it.
class FakeOverlayDesktop final : public OverlayDesktop {
public:
    QList<OverlayDisplay> screens;
    QPointF mouse;
    bool reduceMotion = false;
    bool reportsMotion = false;
    // Where the pointer goes while the next call is asked for, before the
    // desktop has taken it, so that no report of it comes.
    std::optional<QPointF> movesWhileCalled;

    QList<OverlayDisplay> displays() const override { return screens; }
    QPointF mouseLocation() const override { return mouse; }
    bool callOnPointerMotion(std::function<void()> moved) override
    {
        if (!reportsMotion)
            return false;
        if (movesWhileCalled)
            mouse = *std::exchange(movesWhileCalled, std::nullopt);
        m_moved = std::move(moved);
        return true;
    }
    void cancelPointerMotionCall() override { m_moved = nullptr; }
    bool isCallingOnMotion() const { return bool(m_moved); }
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

    // Moves the pointer; makes the call asked for, as a desktop that
    // reports motion does.
    void move(QPointF to)
    {
        mouse = to;
        if (auto moved = std::exchange(m_moved, nullptr))
            moved();
    }

private:
    std::function<void()> m_handler;
    std::function<void()> m_moved;
};

} // namespace velkin
