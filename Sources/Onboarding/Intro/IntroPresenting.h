#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velkin {

class IntroModel;

// The intro's windows, as the intro flow drives them. Points are in Qt's
// virtual desktop (top-left origin, y down).
class IntroPresenting {
public:
    virtual ~IntroPresenting() = default;

    // Puts the card up on one screen; that screen's identifier, or nothing
    // when there is no screen.
    virtual std::optional<quint32> present(IntroModel& model) = 0;
    // Keeps the card's vertical centre.
    virtual void setCardHeight(double height) = 0;
    virtual std::optional<QPointF> cardCentre() const = 0;
    virtual void startFlight(QPointF from, QPointF to, const QString& colorHex) = 0;
    virtual void endFlight() = 0;
    virtual void fadeOutCard() = 0;
    // The card goes; the scrim stays for the permission set-up.
    virtual void dismiss() = 0;
    // The card and the scrim go.
    virtual void close() = 0;
    virtual void bringToFront() = 0;
};

} // namespace velkin
