#pragma once

#include "Core/Tour/TourStep.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The welcome tour's sizes in points and the frames of its windows, in
// desktop coordinates (y grows downwards).
namespace velkin::TourLayout {

inline constexpr QSizeF cardSize { 500, 571 };
// The card on the interview step.
inline constexpr QSizeF wideCardSize { 760, 595 };
inline constexpr double cardRadius = 16;
// How far below the screen's centre the card's centre sits.
inline constexpr double centreDrop = 14;
// Where the companion parks, from the card's top left.
inline constexpr QPointF buddyPark { 464, 98 };
inline constexpr QSizeF showMePanelSize { 460, 134 };
inline constexpr QSizeF showMeWindowSize { 480, 142 };

QSizeF cardSizeFor(TourStep step);
// Centred across the screen, its centre `centreDrop` below the screen's.
QRectF cardFrame(const QRectF& screenFrame, const QSizeF& size);
QPointF parkPoint(const QRectF& cardFrame);
// Hanging from the screen's top edge, centred.
QRectF showMeWindowFrame(const QRectF& screenFrame);

} // namespace velkin::TourLayout
