#pragma once

#include "Core/Wozzles/WozzleLook.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace velkin {

// Which parts of an agent's mascot to draw, so that a caller can put the head
// and the paws on two planes.
enum class WozzleMascotLayers { All, Head, Paws };

// Where the parts of a mascot lie in its frame, before any pose: boxes in
// points from the frame's top-left, y down. Absent parts are not drawn.
struct MascotParts {
    // The mascot's own frame, `width` × 0.74·`width`.
    QRectF frame;
    // The soft glow's ellipse, before its blur.
    std::optional<QRectF> glow;
    // The head's layout box; the head turns and scales about its centre.
    std::optional<QRectF> head;
    std::optional<QRectF> leftPaw;
    std::optional<QRectF> rightPaw;

    bool operator==(const MascotParts&) const = default;
};

// The mascots stand in a frame 0.74 times as tall as wide. Their parts stack
// with a common bottom edge and are centred across; the stack, as tall as its
// tallest part, is centred in the frame. Parts may reach out of the frame.
namespace MascotLayout {

inline constexpr double heightRatio = 0.74;
// The glow is the mascot's colour at this opacity, blurred by this share of the width.
inline constexpr double glowOpacity = 0.45;
inline constexpr double glowBlur = 0.1;

// An agent head of `size`: its layout box, and how far below the box's
// centre the character is drawn.
QSizeF characterHeadSize(WozzleCharacter character, double size);
double characterHeadDrop(WozzleCharacter character, double size);

// An agent's mascot; `pawDrop` moves the paws down by that share of the width.
MascotParts wozzle(double width, WozzleCharacter character, WozzleMascotLayers layers, double pawDrop);
// The agent's head is drawn this share of the width above its layout box, so
// that it pivots low, as on a neck.
inline constexpr double wozzleHeadLift = 0.178;
inline constexpr double wozzleHeadScale = 0.975;

// The user's companion.
MascotParts home(double width, bool showsPaws);

} // namespace MascotLayout

} // namespace velkin
