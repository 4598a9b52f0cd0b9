#pragma once

#include "Desktop/XInput2Listener.h"
#include "Input/DesktopInput.h"
#include "Input/HeldModifierKeys.h"
#include "Input/X11Keyboard.h"

#include <QTimer>

#include <memory>

namespace velkin {

class Clock;
class PostedKeys;

// The desktop's input on X11: XInput 2 raw events on the application's own
// connection, turned into the flag words and virtual key codes of the
// keyboard rules. Raw events carry no modifier state, so the held modifiers
// are kept here from the presses and releases; a release that never came
// (keys let go while nobody listened) is noticed at the next change of the
// modifiers, when the held keys are checked against the server's.
class X11DesktopInput final : public DesktopInput {
    Q_OBJECT
public:
    struct Dependencies {
        const Clock& clock;
        // Keys this process posted, to tell them from the user's.
        PostedKeys& postedKeys;
    };

    explicit X11DesktopInput(Dependencies dependencies, QObject* parent = nullptr);
    ~X11DesktopInput() override;

    bool open() override;
    QString unavailableReason() const override { return m_unavailableReason; }
    Modifiers modifierKeys() override;

private:
    void handle(const XInput2Listener::RawEvent& event);
    void handleKey(quint32 keyCode, bool isPress);
    void handleLeftButtonPress();
    void handleLeftButtonRelease();
    void suspectLostReleases();
    void dropLostReleases();

    Dependencies m_dependencies;
    std::unique_ptr<X11Keyboard> m_keyboard;
    std::unique_ptr<XInput2Listener> m_listener;
    HeldModifierKeys m_held;
    QList<HeldModifierKeys::Suspect> m_suspects;
    QTimer m_lostReleaseCheck;
    QString m_unavailableReason;
    // The left button went down over one of the application's own windows.
    bool m_leftPressIsOwn = false;
};

} // namespace velkin
