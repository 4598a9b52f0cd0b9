#pragma once

#include "Core/Annotations/Annotation.h"
#include "Core/Annotations/UserStroke.h"
#include "Core/Contracts/BuddyMode.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// The screen overlay with the cursor companion. Every operation runs on the
// main thread.
class OverlayControlling {
public:
    virtual ~OverlayControlling() = default;

    virtual void setMode(const BuddyMode& mode) = 0;

    // Drives the listening waveform.
    virtual void setAudioLevel(double level) = 0;

    virtual void setVisible(bool visible) = 0;

    // Flies the companion to a point in global screen points on the given
    // display and points at it with the label; ends when it has arrived.
    virtual QCoro::Task<void> flyToAndPoint(QPointF globalPoint, quint32 displayID, std::optional<QString> label) = 0;

    // Flies the companion back beside the pointer in `duration` seconds (the
    // overlay's own default when absent); ends when it is back.
    virtual QCoro::Task<void> returnHome(std::optional<double> duration) = 0;

    virtual void showTextBubble(const QString& text) = 0;

    // Shows the annotations, each on its display.
    virtual void showAnnotations(const QList<Annotation>& annotations) = 0;

    // Flies to where the outline starts and traces it; ends when it is drawn.
    virtual QCoro::Task<void> draw(Annotation annotation) = 0;

    virtual void clearAnnotations() = 0;

    // Starts recording the user's circle-to-ask strokes afresh.
    virtual void beginHighlight() = 0;

    // Stops recording and gives the strokes.
    virtual QList<UserStroke> endHighlight() = 0;

    // Back beside the pointer at the overlay's own pace.
    QCoro::Task<void> returnHome() { return returnHome(std::nullopt); }
};

} // namespace velkin
