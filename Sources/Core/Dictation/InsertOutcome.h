#pragma once

namespace velkin {

// The result of inserting dictated text into the focused field.
enum class InsertOutcome {
    // Pasted into the focused element; the user's clipboard was put back as
    // far as nobody else had changed it meanwhile.
    Pasted,
    // No focused element: the text was left on the clipboard for the user
    // to paste by hand.
    Copied,
};

} // namespace velkin
