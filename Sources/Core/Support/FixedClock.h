#pragma once

#include "Core/Support/Clock.h"

namespace velkin {

// A clock that always says the same time: the one moment a still picture is
// drawn at.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now)
        : m_now(std::move(now))
    {
    }

    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

} // namespace velkin
