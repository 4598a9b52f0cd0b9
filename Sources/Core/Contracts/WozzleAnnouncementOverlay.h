#pragma once

#include <QPointF>
#include <QString>

#include <QCoro/QCoroTask>

namespace velkin {

// The companion's side of an agent's news. Called on the main thread.
class WozzleAnnouncementOverlay {
public:
    virtual ~WozzleAnnouncementOverlay() = default;

    // Shows the text in the companion's speech bubble, revealed from now.
    virtual void streamBubble(const QString& text) = 0;

    // Flies a mark of the colour ("#" and six hexadecimal digits) from the
    // companion to the screen point; ends when the flight is over.
    virtual QCoro::Task<void> flySpawn(QString colorHex, QPointF to) = 0;
};

} // namespace velkin
