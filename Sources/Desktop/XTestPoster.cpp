/*
 * Turns clicks, scrolls, key combinations and text into fake X events. The public calls check
 * first that there is a connection, or a keymap read through it, because the private helpers use
 * the connection unchecked. The helpers only queue requests, and each public call flushes them
 * once a whole gesture is queued. Anything involving keys starts from a freshly read keymap, and
 * each key press other than a modifier's is noted before it is queued.
 */
#include "Desktop/XTestPoster.h"

#include "Core/Input/PostedKeys.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"
#include "Desktop/VirtualKeyCodes.h"
#include "Desktop/X11Unavailable.h"

#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <QList>

#include <cmath>

namespace velkin {

XTestPoster::XTestPoster(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

std::optional<XkbKeymap> XTestPoster::keymap() const
{
    // Read afresh each time: the user may switch layouts at any moment.
    if (!m_dependencies.connection)
        return std::nullopt;
    // No connection and a keyboard that can't be read look the same to callers: both give no
    // keymap, and the exception goes no further.
    try {
        return XkbKeymap::read(m_dependencies.connection->get());
    } catch (const X11Unavailable&) {
        return std::nullopt;
    }
}

KeyCombo::Layout XTestPoster::layout() const
{
    KeyCombo::Layout result;
    const auto keymap = this->keymap();
    if (!keymap)
        return result;
    // A key the keyboard lacks, or whose base symbol has no Unicode character, is left out of the
    // map rather than entered as an empty string.
    for (const auto& [code, usCharacter] : KeyCombo::usLayout()) {
        const auto key = keymap->keyAt(code);
        const char32_t character = key ? xkb_keysym_to_utf32(keymap->baseSymbol(*key)) : 0;
        if (character != 0)
            result.emplace(code, QString::fromUcs4(&character, 1));
    }
    return result;
}

void XTestPoster::move(QPointF at)
{
    // A detail of 0 makes the motion absolute, in the root window's coordinates. Those are 16-bit
    // whole numbers in the protocol, so 10.5 goes out as 11.
    xcb_test_fake_input(m_dependencies.connection->get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME,
        m_dependencies.connection->root(), qint16(std::lround(at.x())), qint16(std::lround(at.y())), 0);
}

void XTestPoster::button(quint8 button, int count)
{
    xcb_connection_t* connection = m_dependencies.connection->get();
    // A count of 0 or less still gives one press and release.
    for (int i = 0; i < std::max(count, 1); ++i) {
        xcb_test_fake_input(connection, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
}

void XTestPoster::keyEvent(xcb_keycode_t key, bool press)
{
    xcb_test_fake_input(m_dependencies.connection->get(), press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key,
        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void XTestPoster::notePress(const XkbKeymap& keymap, xcb_keycode_t key)
{
    // As the monitor will read the key: by its virtual key code, or as an
    // unknown key (a spare key code included).
    m_dependencies.postedKeys.notePosted(keymap.virtualKeyCode(key).value_or(VirtualKeyCodes::unknown),
        m_dependencies.clock.now());
}

void XTestPoster::click(QPointF at, MouseButton which, int count)
{
    if (!m_dependencies.connection)
        return;
    // The pointer must arrive first: a fake button event carries no position of its own and lands
    // wherever the pointer is.
    move(at);
    button(which == MouseButton::Right ? 3 : 1, count);
    xcb_flush(m_dependencies.connection->get());
}

void XTestPoster::scroll(QPointF at, int lines, ScrollDirection direction)
{
    if (!m_dependencies.connection)
        return;
    // X has no wheel event: each wheel step is a press and release of button 4, 5, 6 or 7, by
    // direction.
    const quint8 wheel = direction == ScrollDirection::Up ? 4
        : direction == ScrollDirection::Down             ? 5
        : direction == ScrollDirection::Left             ? 6
                                                         : 7;
    move(at);
    // Rounds up to whole steps, at least one: 7 lines give (7 + 2) / 3 = 3 steps, 3 lines give 1,
    // and 0 lines still give 1.
    button(wheel, std::max(1, (lines + linesPerWheelStep - 1) / linesPerWheelStep));
    xcb_flush(m_dependencies.connection->get());
}

bool XTestPoster::key(quint16 code, quint64 flags)
{
    const auto keymap = this->keymap();
    const auto key = keymap ? keymap->keyAt(code) : std::nullopt;
    if (!key)
        return false;
    QList<xkb_keysym_t> held;
    // Either flag, or both together, holds the one Control key.
    if (flags & (KeyCombo::flag(KeyCombo::Modifier::Command) | KeyCombo::flag(KeyCombo::Modifier::Control)))
        held.append(XKB_KEY_Control_L);
    if (flags & KeyCombo::flag(KeyCombo::Modifier::Option))
        held.append(XKB_KEY_Alt_L);
    if (flags & KeyCombo::flag(KeyCombo::Modifier::Shift))
        held.append(XKB_KEY_Shift_L);
    if (flags & KeyCombo::flag(KeyCombo::Modifier::Function))
        held.append(XKB_KEY_Super_L);
    // A key without the modifiers asked for would be other input.
    QList<xcb_keycode_t> modifiers;
    // All modifiers are looked up before anything is noted or posted, so a failure here leaves no
    // key held down and no note of a press that never comes.
    for (const xkb_keysym_t symbol : held) {
        const auto modifier = keymap->keyWithSymbol(symbol);
        if (!modifier)
            return false;
        modifiers.append(*modifier);
    }
    notePress(*keymap, *key);
    for (const xcb_keycode_t modifier : modifiers)
        keyEvent(modifier, true);
    keyEvent(*key, true);
    keyEvent(*key, false);
    // Released in the reverse of the order they were pressed, as nested keys are: Control, Shift,
    // key, then Shift and Control up.
    for (auto modifier = modifiers.crbegin(); modifier != modifiers.crend(); ++modifier)
        keyEvent(*modifier, false);
    xcb_flush(m_dependencies.connection->get());
    return true;
}

bool XTestPoster::typeCharacter(const XkbKeymap& keymap, char32_t character, std::optional<xcb_keycode_t>& spare)
{
    // Line breaks and tabs are typed as presses of the Return and Tab keys.
    const xkb_keysym_t symbol = character == U'\n' ? XKB_KEY_Return
        : character == U'\t'                        ? XKB_KEY_Tab
                                                    : xkb_utf32_to_keysym(character);
    if (symbol == XKB_KEY_NoSymbol)
        return false;
    // A key that has the symbol plainly or with Shift is preferred; the keyboard mapping is
    // changed only for what is left.
    if (const auto stroke = keymap.strokeFor(symbol)) {
        const auto shift = stroke->shift ? keymap.keyWithSymbol(XKB_KEY_Shift_L) : std::nullopt;
        notePress(keymap, stroke->key);
        if (shift)
            keyEvent(*shift, true);
        keyEvent(stroke->key, true);
        keyEvent(stroke->key, false);
        if (shift)
            keyEvent(*shift, false);
        return true;
    }
    // Looked up once and handed back through the parameter, so later characters reuse the same key
    // code and the caller knows which one to unmap.
    if (!spare)
        spare = keymap.spareKey();
    if (!spare)
        return false;
    // The same symbol without and with Shift, so a Shift held at that moment doesn't change the
    // character.
    const xcb_keysym_t symbols[] = { symbol, symbol };
    xcb_change_keyboard_mapping(m_dependencies.connection->get(), 1, *spare, 2, symbols);
    notePress(keymap, *spare);
    keyEvent(*spare, true);
    keyEvent(*spare, false);
    return true;
}

QCoro::Task<void> XTestPoster::type(QString text, Sleeper& sleeper)
{
    // Read once for the whole text: a layout switched while typing goes on isn't noticed until the
    // next call.
    const auto keymap = this->keymap();
    if (!keymap)
        co_return;
    // Held for the whole typing, whatever happens to this poster meanwhile.
    const std::shared_ptr<X11Connection> connection = m_dependencies.connection;
    std::optional<xcb_keycode_t> spare;
    for (qsizetype start = 0; start < text.size();) {
        // With 25 units left and a high surrogate as the 20th, this chunk takes 19 and the next
        // starts with the whole pair. Only a full chunk of 20 is ever shortened, so the loop
        // always moves on.
        qsizetype length = std::min(charactersPerChunk, text.size() - start);
        // Never split a surrogate pair between two chunks.
        if (start + length < text.size() && text.at(start + length - 1).isHighSurrogate())
            --length;
        // The result is ignored: a character that can't be typed is skipped and the rest of the
        // text still follows.
        for (const char32_t character : QStringView(text).mid(start, length).toUcs4())
            typeCharacter(*keymap, character, spare);
        xcb_flush(connection->get());
        start += length;
        co_await sleeper.sleep(chunkPause);
    }
    // Unmapped only after the last chunk's pause, not right behind the key events that rely on the
    // mapping.
    if (spare) {
        const xcb_keysym_t none[] = { XKB_KEY_NoSymbol, XKB_KEY_NoSymbol };
        xcb_change_keyboard_mapping(connection->get(), 1, *spare, 2, none);
        xcb_flush(connection->get());
    }
}

} // namespace velkin
