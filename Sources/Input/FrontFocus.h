#pragma once

namespace velkin {

// What the front application tells of its keyboard focus, for a paste.
enum class FrontFocus {
    // Something has the focus, or the application cannot be asked: a paste
    // is worth trying.
    Focused,
    // Nothing has the focus, or no application is in front.
    None,
    // The application was asked and did not answer in time: it hangs, and a
    // paste would reach it only once it wakes.
    Hung,
};

} // namespace velkin
