/*
 * Logs activity modes and audio levels in two separate lists, so order is kept within each but not
 * between them.
 */
#pragma once

#include "Core/Contracts/ActivityDisplaying.h"

#include <QList>

namespace velkin {

class FakeActivityDisplaying final : public ActivityDisplaying {
public:
    QList<BuddyMode> modes;
    QList<double> levels;

    void setActivity(const BuddyMode& mode) override { modes.append(mode); }
    void setAudioLevel(double level) override { levels.append(level); }
};

} // namespace velkin
