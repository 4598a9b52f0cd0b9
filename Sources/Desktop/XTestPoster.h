#pragma once

#include "Core/Computer/ComputerAction.h"
#include "Core/Computer/KeyCombo.h"
#include "Desktop/X11Connection.h"
#include "Desktop/XkbKeymap.h"

#include <QCoro/QCoroTask>

#include <QPointF>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace velkin {

class Clock;
class PostedKeys;
class Sleeper;

// Posts pointer, key and wheel events into the desktop through the XTEST
// extension: the one way this process acts with input. X does not say which
// client a key came from, so every key press is noted in PostedKeys first,
// by its virtual key code, for the global key monitor to know it as this
// process's own. KeyCombo's modifiers map to this desktop's: command and
// control to Control, option to Alt, function to Super. Characters the
// layout lacks are typed through a spare key code mapped to them for the
// moment and unmapped afterwards.
class XTestPoster {
public:
    struct Dependencies {
        // Nothing is posted without one.
        std::shared_ptr<X11Connection> connection;
        PostedKeys& postedKeys;
        const Clock& clock;
    };

    // The most UTF-16 code units typed before a pause.
    static constexpr qsizetype charactersPerChunk = 20;
    static constexpr std::chrono::milliseconds chunkPause { 10 };
    // Toolkits scroll about three lines per wheel step.
    static constexpr int linesPerWheelStep = 3;

    explicit XTestPoster(Dependencies dependencies);

    // What each character key of a US keyboard's block (KeyCombo's key
    // codes) types on the first layout now; empty without an X server.
    KeyCombo::Layout layout() const;

    // `count` presses of the button at the screen point (one below 2).
    void click(QPointF at, MouseButton button, int count);
    // One press and release of the key at a virtual key code (KeyCombo's
    // codes), with the modifiers of KeyCombo's flag bits held. Whether it
    // was posted: nothing is when the keyboard lacks the key or a modifier
    // asked for.
    bool key(quint16 code, quint64 flags);
    // The text's characters whatever the keyboard layout, in chunks with a
    // pause on the sleeper (which must outlive the typing) after each.
    QCoro::Task<void> type(QString text, Sleeper& sleeper);
    // One scroll of that many lines at the screen point.
    void scroll(QPointF at, int lines, ScrollDirection direction);

private:
    std::optional<XkbKeymap> keymap() const;
    void move(QPointF at);
    void button(quint8 button, int count);
    void keyEvent(xcb_keycode_t key, bool press);
    void notePress(const XkbKeymap& keymap, xcb_keycode_t key);
    // Whether the character could be typed.
    bool typeCharacter(const XkbKeymap& keymap, char32_t character, std::optional<xcb_keycode_t>& spare);

    Dependencies m_dependencies;
};

} // namespace velkin
