#pragma once

#include <QPointF>
#include <QUuid>

#include <optional>

namespace velkin {

// The dock of agent faces. Called on the main thread.
class WozzleDockPresenting {
public:
    virtual ~WozzleDockPresenting() = default;

    // Rebuilds the faces from the chats.
    virtual void refresh() = 0;

    // The screen point at the centre of the agent's face, when the dock
    // shows one.
    virtual std::optional<QPointF> slotCenter(const QUuid& chatID) const = 0;

    // Marks the agent's face as arriving while something flies to it.
    virtual void setArriving(const QUuid& chatID, bool arriving) = 0;
};

} // namespace velkin
