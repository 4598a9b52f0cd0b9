#pragma once

#include "Computer/EventPosting.h"
#include "Computer/X11Connection.h"
#include "Computer/X11Keymap.h"
#include "Core/Support/Sleeper.h"

#include <memory>

namespace velkin {

// Posts pointer, key and wheel events through the XTEST extension. The core
// modifiers map to this desktop's: command and control to Control, option
// to Alt, function to Super. Characters the layout lacks are typed through a
// spare key code mapped to them for the moment and unmapped afterwards.
class XTestPoster final : public EventPosting {
public:
    // The most UTF-16 code units typed before a pause.
    static constexpr qsizetype charactersPerChunk = 20;
    static constexpr std::chrono::milliseconds chunkPause { 10 };
    // Toolkits scroll about three lines per wheel step.
    static constexpr int linesPerWheelStep = 3;

    // Without a connection nothing is posted and the layout is empty.
    XTestPoster(std::shared_ptr<X11Connection> connection, Sleeper& sleeper);

    // What each character key of the core's key table types now.
    KeyCombo::Layout layout();

    void click(QPointF at, MouseButton button, int count) override;
    void key(quint16 code, quint64 flags) override;
    QCoro::Task<void> type(QString text) override;
    void scroll(QPointF at, int lines, ScrollDirection direction) override;

private:
    void move(QPointF at);
    void button(quint8 button, int count);
    void keyEvent(quint8 keycode, bool press);
    // Whether the character could be typed.
    bool typeCharacter(char32_t character, std::optional<quint8>& spare);

    std::shared_ptr<X11Connection> m_x;
    std::unique_ptr<X11Keymap> m_keymap;
    Sleeper& m_sleeper;
};

} // namespace velkin
