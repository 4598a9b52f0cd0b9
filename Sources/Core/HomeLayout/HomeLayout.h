#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

// The sizes and frames of the home window's body, in points. Frames are in
// body coordinates: origin at the top-left of the body below the neck, y down.
namespace velkin::HomeLayout {

inline constexpr QSizeF bodySize { 1254, 711 };
inline constexpr QSizeF minimumBodySize { 1040, 630 };
inline constexpr double cornerRadius = 25;
// The small panel that shows first while the window opens.
inline constexpr double panelCornerRadius = 16;
// Kept free between the body and each side of the screen.
inline constexpr double screenMargin = 8;
// The curved joins between the neck and the top of the body.
inline constexpr double earRadius = 9;
// The neck's height when the screen reports no top panel.
inline constexpr double fallbackMenuBarHeight = 24;

inline constexpr double bandHeight = 110;
// Where the top band's vertical gradient reaches its middle colour.
inline constexpr double bandMidpoint = 75;

inline constexpr double sidebarWidth = 302;
inline constexpr QPointF logoOrigin { 20, 37 };
inline constexpr QSizeF logoSize { 24, 16 };
inline constexpr QRectF searchFrame { 18, 88, 227, 30 };
inline constexpr QRectF plusFrame { 254, 88, 30, 30 };
inline constexpr double listTop = 131;
// The height of a chat-list row and the distance between rows.
inline constexpr double rowPitch = 61;
inline constexpr double avatarSize = 44;
inline constexpr double avatarX = 31;
inline constexpr double unreadDotCentreX = 21.5;
inline constexpr double rowTextX = 84;
inline constexpr double rowTextRight = 271;
inline constexpr double selectedRowX = 14.5;
inline constexpr QSizeF selectedRowSize { 268, 58 };
// The block at the bottom of the sidebar, under the list.
inline constexpr double bottomBlockHeight = 116;
inline constexpr QSizeF appsSize { 78, 31 };
inline constexpr double monogramSize = 30;
inline constexpr double popoverWidth = 209;
inline constexpr double popoverX = 156;
// In from the body's right edge and down from its top.
inline constexpr QPointF closeInset { 43, 46 };

inline constexpr QSizeF emptyPillSize { 231, 53 };
// Before the empty state's offset is added.
inline constexpr double emptyPillCentreY = 420;
inline constexpr double emptyMascotWidth = 153;
inline constexpr double greetingCentreY = 483;
inline constexpr double sublineCentreY = 509;
// How far below its top the empty state needs the body to reach: the hint's
// line and a margin under it.
inline constexpr double emptyStateBottom = 549;

inline constexpr double headerAvatarSize = 39;
inline constexpr double headerAvatarCentreY = 33.5;
inline constexpr double headerCapsuleCentreY = 67;
inline constexpr double headerCapsuleHeight = 21;
inline constexpr double messageLeading = 87.5;
inline constexpr double messageTrailing = 65;
inline constexpr double bubbleMaxWidth = 540;
inline constexpr double bubbleSpacing = 3;
inline constexpr double groupSpacing = 14;
inline constexpr double bubbleRadius = 14;
// The most characters of one message a bubble lays out.
inline constexpr qsizetype bubbleTextLimit = 10'000;

inline constexpr double composerLeading = 63;
inline constexpr double composerBottom = 30;
inline constexpr QSizeF talkPillSize { 297, 48 };
inline constexpr QSizeF typePillSize { 147, 48 };
inline constexpr double composerGap = 14;
inline constexpr double voiceMascotWidth = 140;
// The voice mascot from the talk pill's top-left corner: 32 points out past
// the pill's rounded end and standing on the pill, low enough to stay inside
// the composer's room and leave the chat's last line in sight.
inline constexpr QPointF voiceMascotOffset { -32, -89.6 };
inline constexpr double textMascotWidth = 55;
inline constexpr QSizeF micButtonSize { 61, 47 };
inline constexpr double fieldGap = 9;
inline constexpr double fieldHeight = 46;
inline constexpr double fieldTrailing = 43;
inline constexpr double scrollDownSize = 33;
// From the list's trailing and bottom edges to the jump button's.
inline constexpr double scrollDownTrailing = 26.5;
inline constexpr double scrollDownBottom = 130;
// The typing bubble: three dots on an agent's bubble.
inline constexpr double typingDotSize = 7;
inline constexpr double typingDotGap = 5;
inline constexpr double typingBubbleHeight = 32;
inline constexpr double typingBubblePadding = 14;
// The rename field in the chat's header.
inline constexpr QSizeF headerRenameSize { 220, 21 };
// Further than this from the bottom, a chat counts as scrolled up.
inline constexpr double scrolledUpThreshold = 40;

inline constexpr QSizeF stickyNoteSize { 180, 145 };
// Tilts in degrees, taken in turn by card index.
inline constexpr std::array<double, 3> stickyNoteAngles { -1.5, 1, -1 };
inline constexpr QSizeF fileCardSize { 155, 185 };
inline constexpr QSizeF fileCardPreviewSize { 131, 118 };

// The file side panel's share of the body's width.
inline constexpr double sidePanelShare = 0.41;
inline constexpr double sidePanelMinimumWidth = 517;
inline constexpr double sidePanelInset = 8;
inline constexpr double sidePanelHeaderHeight = 36;

// The widths of the body's three columns, left to right; a column that is
// not shown is 0 wide. The sidebar gives way to a file side panel, which
// takes its share of the body (or all of it when expanded).
struct BodyColumns {
    double sidebar = 0;
    double page = 0;
    double sidePanel = 0;

    bool operator==(const BodyColumns&) const = default;
};
BodyColumns bodyColumns(double bodyWidth, bool hasSidePanel, bool isSidePanelExpanded);

// The chat list for that many rows, cut at the bottom block; nothing without rows.
std::optional<QRectF> chatListFrame(int rowCount, double bodyHeight);
// Only rows that lie wholly above the bottom block have a frame.
std::optional<QRectF> rowFrame(int index, double bodyHeight);
// The avatar of a row that has a frame, centred in the row's height.
std::optional<QRectF> rowAvatarFrame(int index, double bodyHeight);

// The empty state moves down by half of what the body grew beyond its
// default height, and up by what it lacks of the empty state's own height.
double emptyStateOffset(double bodyHeight);
// The empty state's talk pill, centred in the area right of the sidebar.
QRectF talkPillFrame(double bodyWidth, double bodyHeight);

} // namespace velkin::HomeLayout
