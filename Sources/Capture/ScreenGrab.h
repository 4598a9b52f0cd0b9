#pragma once

#include "Core/Coordinates/DisplayCapture.h"
#include "Desktop/OwnWindowsHidden.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRectF>

#include <QCoro/QCoroTask>

#include <optional>

class QScreen;

namespace velkin {

// One screen as it was grabbed, before encoding: the steps every way of
// taking the screens shares, from the screens in the model's order to the
// labelled JPEG pictures.
struct ScreenGrab {
    // The screen as Qt knows it: valid until the next wait.
    QScreen* screen = nullptr;
    quint32 displayID = 0;
    QRectF frame;
    bool isCursorScreen = false;
    // Nothing for a screen without area, which is left out.
    std::optional<QSize> size;
    // 32 bits a pixel: the screen's own pixels as grabbed (which may hold
    // only until the screen is looked at again), then scaled to `size`.
    QImage picture;
    // Where the picture's top-left pixel lies in X's root-window pixels.
    QPoint origin;

    // Where a screen lies in X's root-window pixels: a screen's position is
    // never scaled, only its size.
    static QRect pixelArea(const QScreen* screen);
    // Every screen without its picture, in the order the model sees them
    // (the one under the pointer first); throws ScreenCaptureError without
    // one.
    static QList<ScreenGrab> screens();
    // Each picture at the size the model sees, in memory of its own; Qt
    // spreads the scaling over its thread pool.
    static void scaleForTheModel(QList<ScreenGrab>& grabs);
    // The hidden windows that some picture still shows.
    static QList<const HiddenWindow*> stillShown(const QList<HiddenWindow>& windows, const QList<ScreenGrab>& grabs);
    // Paints over what the pictures still show of the windows; how many
    // pixels.
    static qsizetype paintOver(const QList<const HiddenWindow*>& windows, QList<ScreenGrab>& grabs);
    // The pictures as the model gets them, encoded at once on Qt's thread
    // pool and labelled; a picture that cannot be encoded is left out.
    // Throws ScreenCaptureError where none is left.
    static QCoro::Task<QList<DisplayCapture>> encoded(QList<ScreenGrab> grabs);
};

} // namespace velkin
