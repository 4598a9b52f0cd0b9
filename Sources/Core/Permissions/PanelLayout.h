#pragma once

#include <QRectF>
#include <QSizeF>

// Where the permission panel hangs on a screen. Frames are global screen
// points with the origin at the bottom left of the primary screen, y up.
namespace velkin::PanelLayout {

// The transparent window that hosts the panel.
inline constexpr QSizeF windowSize { 440, 210 };

// Centred on the screen, touching its top.
QRectF windowFrame(const QRectF& screenFrame);
// The panel inside that window: flush with its top, centred.
QRectF panelFrame(const QRectF& screenFrame);

} // namespace velkin::PanelLayout
