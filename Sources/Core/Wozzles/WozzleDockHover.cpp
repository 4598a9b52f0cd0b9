#include "Core/Wozzles/WozzleDockHover.h"

namespace velkin {

void WozzleDockHover::update(const std::optional<QUuid>& face, bool isOverCard, const QDateTime& now)
{
    if (face) {
        shownID = face;
        leftAt.reset();
        isHeld = false;
        return;
    }
    if (!shownID)
        return;
    if (isOverCard) {
        leftAt.reset();
        isHeld = false;
        return;
    }
    if (isHeld)
        return;
    if (!leftAt) {
        leftAt = now;
        return;
    }
    if (leftAt->msecsTo(now) >= linger.count())
        close();
}

void WozzleDockHover::open(const QUuid& chatID)
{
    shownID = chatID;
    leftAt.reset();
    isHeld = true;
}

void WozzleDockHover::close()
{
    shownID.reset();
    leftAt.reset();
    isHeld = false;
}

} // namespace velkin
