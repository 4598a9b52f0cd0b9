#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The settings application's window and the geometry around it. Frames are
// in top-left screen coordinates (y down).
namespace velkin {

struct SettingsWindow {
    // A window on screen as the window list gives it.
    struct Candidate {
        quint32 number = 0;
        int layer = 0;
        QRectF frame;
    };

    quint32 number = 0;
    QRectF frame;

    bool operator==(const SettingsWindow&) const = default;

    // The largest normal-layer window more than 200 points each way; the
    // earlier one on equal areas.
    static std::optional<SettingsWindow> pick(const QList<Candidate>& windows);
};

namespace SettingsPlacement {
// How far the settings window tucks under the panel's bottom edge.
inline constexpr double tuck = 4;
// Right edge in line with the panel's, kept within the visible frame (its
// left edge wins for a window wider than it), the top just under the panel.
QPointF origin(const QSizeF& settingsSize, const QRectF& panelFrame, const QRectF& visibleFrame);
} // namespace SettingsPlacement

namespace DragTileLayout {
inline constexpr QSizeF size { 517, 111 };
inline constexpr double rightInset = 34;
inline constexpr double bottomInset = 14;
// Room above the card for the demonstration hand.
inline constexpr double handHeadroom = 150;
// The row holding the draggable application, in the card's coordinates.
inline constexpr QRectF appRow { 13.5, 52, 490, 50 };
// Inside the settings window's lower right corner.
QRectF frame(const QRectF& settingsFrame);
// The tile's drawing: the headroom over the card.
inline constexpr QSizeF drawingSize { 517, 261 };
// Where the demonstration hand's centre is in the drawing, `progress` (0 to
// 1) of the way from the row's icon up above the card.
QPointF demoHandCentre(double progress);
} // namespace DragTileLayout

} // namespace velkin
