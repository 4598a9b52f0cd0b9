#pragma once

#include "Core/Support/Clock.h"

namespace velkin {

// The machine's wall clock.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
};

} // namespace velkin
