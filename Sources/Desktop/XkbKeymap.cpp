/*
 * Takes a snapshot of the X server's keyboard and answers questions about it: which key has a
 * name, a virtual key code or a symbol, and what a key types. Everything starts with read, which
 * fills in the keymap, the layout in effect and a table from key codes to virtual key codes; the
 * lookups then work on that copy without asking the server. Later changes of layout or mapping
 * therefore show only in a new snapshot. Lookups that find nothing return an empty value, while a
 * failed read throws.
 */
#include "Desktop/XkbKeymap.h"

#include "Desktop/VirtualKeyCodes.h"
#include "Desktop/X11Unavailable.h"

#include <xkbcommon/xkbcommon-x11.h>

#include <algorithm>
#include <string>

namespace velkin {

namespace {

// X key codes are one byte; XKB allows more.
constexpr xkb_keycode_t largestKey = 255;

} // namespace

XkbKeymap XkbKeymap::read(xcb_connection_t* connection)
{
    XkbKeymap result;
    // Has to come before the other xkb_x11 calls, which rely on the extension being set up on this
    // connection. It also yields the event code that XKB's events carry.
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &result.m_eventCode, nullptr))
        throw X11Unavailable(QStringLiteral("The X server has no usable keyboard extension (XKB)."));
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    result.m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (device < 0 || !result.m_context)
        throw X11Unavailable(QStringLiteral("The X server did not name its keyboard."));
    // A keymap that fails to load leaves the state null too, so the one check below covers both.
    result.m_keymap.reset(xkb_x11_keymap_new_from_device(result.m_context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    const std::unique_ptr<xkb_state, Free> state(
        result.m_keymap ? xkb_x11_state_new_from_device(result.m_keymap.get(), connection, device) : nullptr);
    if (!state)
        throw X11Unavailable(QStringLiteral("The X server's keyboard map could not be read."));
    // The index of the layout active at this moment, which typedText uses; the symbol lookups
    // below read layout 0 instead.
    result.m_layout = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    result.m_virtualKeyCodes.fill(VirtualKeyCodes::unknown);
    // Needs the keymap loaded above, since names are resolved through it. Keys the table doesn't
    // name stay unknown, and where two entries resolve to the same key the later one wins.
    for (const auto& entry : VirtualKeyCodes::table()) {
        if (const auto key = result.keyNamed(entry.xkbName))
            result.m_virtualKeyCodes[*key] = entry.code;
    }
    return result;
}

std::optional<xcb_keycode_t> XkbKeymap::keyNamed(std::string_view name) const
{
    // The copy ends the name with a null character, which a string_view doesn't promise and the C
    // function needs.
    const xkb_keycode_t key = xkb_keymap_key_by_name(m_keymap.get(), std::string(name).c_str());
    // A larger key code would be cut to one byte by the cast below and name a different key.
    if (key == XKB_KEYCODE_INVALID || key > largestKey)
        return std::nullopt;
    return xcb_keycode_t(key);
}

std::optional<xcb_keycode_t> XkbKeymap::keyAt(quint16 virtualKeyCode) const
{
    const auto table = VirtualKeyCodes::table();
    // The first entry with the code decides; if this keyboard has no key of that name, the result
    // is empty and no further entry is tried.
    const auto entry = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.code == virtualKeyCode; });
    return entry == table.end() ? std::nullopt : keyNamed(entry->xkbName);
}

std::optional<quint16> XkbKeymap::virtualKeyCode(xcb_keycode_t key) const
{
    // The reverse of keyAt, answered from the table that read filled, so no names are compared for
    // each key event.
    const quint16 code = m_virtualKeyCodes[key];
    return code == VirtualKeyCodes::unknown ? std::nullopt : std::optional(code);
}

xkb_keysym_t XkbKeymap::baseSymbol(xcb_keycode_t key) const
{
    const xkb_keysym_t* symbols = nullptr;
    // Layout 0, level 0: what the key gives with no modifier on the first layout. A level may hold
    // several symbols, of which the first counts.
    if (xkb_keymap_key_get_syms_by_level(m_keymap.get(), key, 0, 0, &symbols) < 1)
        return XKB_KEY_NoSymbol;
    return symbols[0];
}

QString XkbKeymap::typedText(xcb_keycode_t key, bool controlHeld) const
{
    // A state of its own, so that the modifiers the user holds right now
    // don't count; Control is no level modifier, so it only matters where a
    // layout says it does.
    const std::unique_ptr<xkb_state, Free> state(xkb_state_new(m_keymap.get()));
    if (!state)
        return {};
    const xkb_mod_index_t control = xkb_keymap_mod_get_index(m_keymap.get(), XKB_MOD_NAME_CTRL);
    // The modifier's index becomes a bit: index 2 gives 1 << 2 = 4. A keymap without Control gives
    // 0, as if it weren't held.
    const xkb_mod_mask_t held = controlHeld && control != XKB_MOD_INVALID ? xkb_mod_mask_t(1) << control : 0;
    // Control goes in as a pressed modifier and the layout as the locked one; Shift and the locks
    // stay off.
    xkb_state_update_mask(state.get(), held, 0, 0, 0, 0, m_layout);
    // The symbol's own character: xkb_state_key_get_utf8 would turn
    // Control+V into a control character.
    const char32_t character = xkb_keysym_to_utf32(xkb_state_key_get_one_sym(state.get(), key));
    // Keys without a character, such as arrows or modifiers, give an empty string.
    if (!character)
        return {};
    return QString::fromUcs4(&character, 1);
}

std::optional<XkbKeymap::Stroke> XkbKeymap::strokeFor(xkb_keysym_t symbol) const
{
    xkb_keymap* keymap = m_keymap.get();
    const xkb_keycode_t last = std::min(xkb_keymap_max_keycode(keymap), largestKey);
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= last; ++key) {
        // Only the plain level and the second one, taken as Shift, are tried. On a US layout "a"
        // is found at level 0 and "A" at level 1 of the same key, so the latter gives a stroke
        // with Shift. A symbol found only on a higher level gives none, and XTestPoster then turns
        // to a spare key.
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &symbols) >= 1 && symbols[0] == symbol)
                return Stroke { xcb_keycode_t(key), level == 1 };
        }
    }
    return std::nullopt;
}

std::optional<xcb_keycode_t> XkbKeymap::keyWithSymbol(xkb_keysym_t symbol) const
{
    xkb_keymap* keymap = m_keymap.get();
    const xkb_keycode_t last = std::min(xkb_keymap_max_keycode(keymap), largestKey);
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= last; ++key) {
        // Unlike strokeFor, this looks through every level and doesn't say which one matched: it
        // suits keys wanted for themselves, such as the modifiers XTestPoster holds.
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, 0);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &symbols) >= 1 && symbols[0] == symbol)
                return xcb_keycode_t(key);
        }
    }
    return std::nullopt;
}

std::optional<xcb_keycode_t> XkbKeymap::spareKey() const
{
    xkb_keymap* keymap = m_keymap.get();
    // From the top: the high codes are the ones no keyboard has.
    for (xkb_keycode_t key = std::min(xkb_keymap_max_keycode(keymap), largestKey);
         key >= xkb_keymap_min_keycode(keymap) && key > 8; --key) {
        // No layouts means that no symbols are bound to the key, so mapping one to it for a while
        // takes nothing from the user.
        if (xkb_keymap_num_layouts_for_key(keymap, key) == 0)
            return xcb_keycode_t(key);
    }
    return std::nullopt;
}

} // namespace velkin
