#pragma once

#include "Core/Contracts/InputDevice.h"
#include "Core/Intro/IntroVideoEvent.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace velkin {

class ShowMePanelModel;
class TourModel;

// Where the companion waits beside the tour card: a point of Qt's virtual
// desktop (y down) on the card's display.
struct ParkingSpot {
    QPointF point;
    quint32 displayID = 0;

    bool operator==(const ParkingSpot&) const = default;
};

// The welcome tour's windows, as the tour drives them. None reports an
// error; operations on a window that is not up do nothing.
class TourPresenting {
public:
    virtual ~TourPresenting() = default;

    // On that display, or the first screen when it matches none.
    virtual void presentShowMe(ShowMePanelModel& model, std::optional<quint32> displayID) = 0;
    virtual void removeShowMe() = 0;
    // On the Show me panel's screen; none when there is no screen.
    virtual std::optional<ParkingSpot> presentCard(TourModel& model) = 0;
    virtual void fadeOutCard(double seconds) = 0;
    virtual void removeCard() = 0;
    // Keeps the card centred where it stands.
    virtual void setCardSize(const QSizeF& size) = 0;
    virtual void showScrim(double afterSeconds, double fadeSeconds) = 0;
    virtual void fadeOutScrim(double seconds) = 0;
    // The devices with the current one marked; `choose` gets the picked
    // device's identifier.
    virtual void showMicMenu(const QList<InputDevice>& devices, const std::optional<QString>& selectedUID,
        std::function<void(const QString&)> choose)
        = 0;
    // Plays the video in its bubble, still invisible, and reports readiness,
    // time, end, stall and failure through `events`. The display is a hint:
    // the bubble may follow the pointer instead.
    virtual void presentVideo(const QUrl& url, std::optional<quint32> displayID,
        std::function<void(const IntroVideoEvent&)> events)
        = 0;
    virtual void fadeInVideo(double seconds) = 0;
    virtual void fadeOutVideo(double seconds) = 0;
    virtual void removeVideo() = 0;
    // Also while no video plays: the next video clears it.
    virtual void showCornerCaption(const QString& text) = 0;
};

} // namespace velkin
