#pragma once

namespace velkin {

// How a voice or typed turn ended.
enum class TurnOutcome {
    // With an answer.
    Replied,
    // With nothing to answer or do, as after a hold phrase.
    Empty,
    // Stopped before it finished.
    Cancelled,
    // An error ended it.
    Failed,
};

} // namespace velkin
