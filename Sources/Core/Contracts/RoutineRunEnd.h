#pragma once

namespace velkin {

// How a routine's run ended.
enum class RoutineRunEnd {
    Done,
    // The run failed, or the server refused to admit it.
    Failed,
    // The server could not be reached to admit the run.
    Unreachable,
    // Stopped by the user, the time limit or quitting, or admitted while
    // signed out.
    Stopped,
};

} // namespace velkin
