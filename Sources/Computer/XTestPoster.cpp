#include "Computer/XTestPoster.h"

#include "Computer/KeyTable.h"
#include "Core/Computer/KeyCombo.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include <cmath>

namespace velkin {

XTestPoster::XTestPoster(std::shared_ptr<X11Connection> connection, Sleeper& sleeper)
    : m_x(connection)
    , m_keymap(connection ? std::make_unique<X11Keymap>(connection) : nullptr)
    , m_sleeper(sleeper)
{
}

KeyCombo::Layout XTestPoster::layout()
{
    return m_keymap ? m_keymap->layout() : KeyCombo::Layout {};
}

void XTestPoster::move(QPointF at)
{
    xcb_test_fake_input(m_x->get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_x->root(), qint16(std::lround(at.x())),
        qint16(std::lround(at.y())), 0);
}

void XTestPoster::button(quint8 button, int count)
{
    for (int i = 0; i < std::max(count, 1); ++i) {
        xcb_test_fake_input(m_x->get(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_x->get(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
}

void XTestPoster::keyEvent(quint8 keycode, bool press)
{
    xcb_test_fake_input(m_x->get(), press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0,
        0, 0);
}

void XTestPoster::click(QPointF at, MouseButton which, int count)
{
    if (!m_x)
        return;
    move(at);
    button(which == MouseButton::Right ? 3 : 1, count);
    xcb_flush(m_x->get());
}

void XTestPoster::scroll(QPointF at, int lines, ScrollDirection direction)
{
    if (!m_x)
        return;
    const quint8 wheel = direction == ScrollDirection::Up ? 4
        : direction == ScrollDirection::Down             ? 5
        : direction == ScrollDirection::Left             ? 6
                                                         : 7;
    move(at);
    button(wheel, std::max(1, (lines + linesPerWheelStep - 1) / linesPerWheelStep));
    xcb_flush(m_x->get());
}

void XTestPoster::key(quint16 code, quint64 flags)
{
    const auto event = KeyTable::eventCode(code);
    if (!m_x || !event)
        return;
    m_keymap->refresh();
    QList<quint32> held;
    if (flags & (KeyCombo::flag(KeyCombo::Modifier::Command) | KeyCombo::flag(KeyCombo::Modifier::Control)))
        held.append(XKB_KEY_Control_L);
    if (flags & KeyCombo::flag(KeyCombo::Modifier::Option))
        held.append(XKB_KEY_Alt_L);
    if (flags & KeyCombo::flag(KeyCombo::Modifier::Shift))
        held.append(XKB_KEY_Shift_L);
    if (flags & KeyCombo::flag(KeyCombo::Modifier::Function))
        held.append(XKB_KEY_Super_L);
    QList<quint8> modifiers;
    for (const quint32 keysym : held) {
        if (const auto keycode = m_keymap->keycodeOf(keysym))
            modifiers.append(*keycode);
    }
    for (const quint8 modifier : modifiers)
        keyEvent(modifier, true);
    keyEvent(quint8(*event + 8), true);
    keyEvent(quint8(*event + 8), false);
    for (auto modifier = modifiers.crbegin(); modifier != modifiers.crend(); ++modifier)
        keyEvent(*modifier, false);
    xcb_flush(m_x->get());
}

bool XTestPoster::typeCharacter(char32_t character, std::optional<quint8>& spare)
{
    const xkb_keysym_t keysym = character == U'\n' ? XKB_KEY_Return
        : character == U'\t'                        ? XKB_KEY_Tab
                                                    : xkb_utf32_to_keysym(character);
    if (keysym == XKB_KEY_NoSymbol)
        return false;
    if (const auto stroke = m_keymap->strokeFor(keysym)) {
        const auto shift = stroke->shift ? m_keymap->keycodeOf(XKB_KEY_Shift_L) : std::nullopt;
        if (shift)
            keyEvent(*shift, true);
        keyEvent(stroke->keycode, true);
        keyEvent(stroke->keycode, false);
        if (shift)
            keyEvent(*shift, false);
        return true;
    }
    if (!spare)
        spare = m_keymap->spareKeycode();
    if (!spare)
        return false;
    const xcb_keysym_t symbols[] = { keysym, keysym };
    xcb_change_keyboard_mapping(m_x->get(), 1, *spare, 2, symbols);
    keyEvent(*spare, true);
    keyEvent(*spare, false);
    return true;
}

QCoro::Task<void> XTestPoster::type(QString text)
{
    if (!m_x)
        co_return;
    std::optional<quint8> spare;
    const std::shared_ptr<X11Connection> x = m_x;
    m_keymap->refresh();
    for (qsizetype start = 0; start < text.size();) {
        qsizetype length = std::min(charactersPerChunk, text.size() - start);
        // Never split a surrogate pair between two chunks.
        if (start + length < text.size() && text.at(start + length - 1).isHighSurrogate())
            --length;
        for (const char32_t character : QStringView(text).mid(start, length).toUcs4())
            typeCharacter(character, spare);
        xcb_flush(x->get());
        start += length;
        co_await m_sleeper.sleep(chunkPause);
    }
    if (spare) {
        const xcb_keysym_t none[] = { XKB_KEY_NoSymbol, XKB_KEY_NoSymbol };
        xcb_change_keyboard_mapping(x->get(), 1, *spare, 2, none);
        xcb_flush(x->get());
    }
}

} // namespace velkin
