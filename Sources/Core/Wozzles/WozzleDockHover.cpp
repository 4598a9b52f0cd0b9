#include "Core/Wozzles/WozzleDockHover.h"

namespace velkin {

void WozzleDockHover::update(const std::optional<QUuid>& face, bool isOverCard, const QDateTime& now)
{
    if (face) {
        shownID = face;
        leftAt.reset();
        return;
    }
    if (!shownID)
        return;
    if (isOverCard) {
        leftAt.reset();
        return;
    }
    if (!leftAt) {
        leftAt = now;
        return;
    }
    if (leftAt->msecsTo(now) >= linger.count())
        close();
}

void WozzleDockHover::close()
{
    shownID.reset();
    leftAt.reset();
}

} // namespace velkin
