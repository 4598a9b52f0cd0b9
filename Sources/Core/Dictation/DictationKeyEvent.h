#pragma once

namespace velkin {

// What the dictation keys did.
enum class DictationKeyEvent {
    // The hold-to-dictate chord became held.
    HoldPressed,
    // It stopped being held, or the reader dropped a held chord (new
    // bindings, a reset).
    HoldReleased,
    // The hands-free gesture (a double tap of its key or chord) completed.
    HandsFree,
    // Escape, while the reader is armed.
    Escape,
    // Another key, while the hold chord is held.
    Interrupted,
};

} // namespace velkin
