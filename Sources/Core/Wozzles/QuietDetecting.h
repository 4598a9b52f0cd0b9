#pragma once

namespace velkin {

// Whether the computer is quiet right now: the user records, films, shares
// the screen or has do-not-disturb (a Focus) on, and unprompted chatter would
// intrude.
class QuietDetecting {
public:
    virtual ~QuietDetecting() = default;

    virtual bool isQuiet() const = 0;
    // The same without the Focus; by default the same as `isQuiet`.
    virtual bool isQuietIgnoringFocus() const { return isQuiet(); }
};

} // namespace velkin
