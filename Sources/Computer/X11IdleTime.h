#pragma once

#include "Desktop/X11Connection.h"

#include <memory>

namespace velkin {

// Seconds since the last keyboard or pointer input of the X session (the
// screen saver extension's count). Synthetic input counts too.
class X11IdleTime {
public:
    explicit X11IdleTime(std::shared_ptr<X11Connection> connection) : m_x(std::move(connection)) { }

    // A large number when the server cannot tell, so nobody counts as busy.
    double seconds() const;

private:
    std::shared_ptr<X11Connection> m_x;
};

} // namespace velkin
