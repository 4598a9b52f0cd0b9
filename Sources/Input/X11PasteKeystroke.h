#pragma once

namespace velkin {

class Clock;
class PostedKeys;

// Sends the desktop's paste keystroke, Control and the key that types "v"
// with it in the current layout, through the XTest poster on the
// application's own X connection, which notes the key in PostedKeys first,
// so that the global key monitor knows it for this process's own.
class X11PasteKeystroke {
public:
    struct Dependencies {
        PostedKeys& postedKeys;
        const Clock& clock;
    };

    explicit X11PasteKeystroke(Dependencies dependencies);

    // Without an X server, or a key to press, nothing is sent (and the log
    // says why).
    void press();

private:
    Dependencies m_dependencies;
};

} // namespace velkin
