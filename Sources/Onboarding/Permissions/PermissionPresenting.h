#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace velkin {

class PermissionPanelModel;

// What the flow asks of the dimming scrim.
struct ScrimCommand {
    // Come up spotlighting the window at once, then tell the scrim helper to go.
    struct TakeOverSpotlighting {
        quint32 windowNumber = 0;
        bool operator==(const TakeOverSpotlighting&) const = default;
    };
    struct FadeOut {
        double seconds = 0;
        bool operator==(const FadeOut&) const = default;
    };
    // Dim everything but the window, changing over `fade` seconds.
    struct Spotlight {
        quint32 windowNumber = 0;
        double fade = 0;
        bool operator==(const Spotlight&) const = default;
    };
    // Dim every screen, then tell the scrim helper to go.
    struct TakeOver {
        bool operator==(const TakeOver&) const = default;
    };
    // Dim every screen, ending any spotlight.
    struct Dim {
        bool operator==(const Dim&) const = default;
    };
    struct Remove {
        bool operator==(const Remove&) const = default;
    };

    std::variant<TakeOverSpotlighting, FadeOut, Spotlight, TakeOver, Dim, Remove> command;

    bool operator==(const ScrimCommand&) const = default;
};

// The panel window, the scrim and the drag tile, as the flow drives them.
// Frames and points are in top-left screen coordinates.
class PermissionPresenting {
public:
    virtual ~PermissionPresenting() = default;

    // Shows the panel on the display (the presenter's choice when none);
    // the panel's frame, or nothing when no panel is shown.
    virtual std::optional<QRectF> presentPanel(PermissionPanelModel& model, const std::optional<QString>& displayID) = 0;
    virtual void removePanel() = 0;
    // The visible frame of the panel's screen.
    virtual std::optional<QRectF> visibleFrame() const = 0;
    virtual void setScrim(const ScrimCommand& command) = 0;
    // A fade-out clears it.
    virtual bool isScrimUp() const = 0;
    virtual void showTile(const QRectF& frame, const QString& hint) = 0;
    virtual void hideTile() = 0;
    // Starts the scrim helper so the dim outlives the application; whether it started.
    virtual bool holdScrimAcrossQuit() = 0;

    // Set by the flow: a drop of the tile, and the panel shown again after the screens changed.
    std::function<void(QPointF)> onTileDropLanded;
    std::function<void(QRectF)> onPanelFrameChanged;
};

} // namespace velkin
