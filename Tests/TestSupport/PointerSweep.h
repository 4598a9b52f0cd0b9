#pragma once

#include "TestSupport/TestProcess.h"
#include "TestSupport/XServer.h"

#include <chrono>
#include <memory>

namespace velkin {

// Another process (xdotool) sweeping the pointer to and fro along a line of
// a test's X server, about 60 steps a second, as a hand moves a mouse: from
// `left` to `right` points at height `y`, 36 points a step, for `length`.
// Stopped by its process id when the object goes.
class PointerSweep {
public:
    PointerSweep(const XServer& server, int left, int right, int y, std::chrono::seconds length);

private:
    std::unique_ptr<TestProcess> m_mover;
};

} // namespace velkin
