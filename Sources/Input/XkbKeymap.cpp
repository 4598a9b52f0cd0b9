/*
 * Builds an xkbcommon keymap from the X server's keyboard and answers questions about single keys
 * from it. read() sets up the XKB extension first, then takes the device id, the keymap and the
 * effective layout, each needing the one before, and throws X11Unavailable when a step fails. The
 * lookups ask the server nothing, so a later change of map or layout shows only after another
 * read().
 */
#include "Input/XkbKeymap.h"

#include "Input/X11Unavailable.h"

#include <xkbcommon/xkbcommon-x11.h>

#include <string>

namespace velkin {

XkbKeymap XkbKeymap::read(xcb_connection_t* connection)
{
    XkbKeymap result;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &result.m_eventCode, nullptr))
        throw X11Unavailable(QStringLiteral("The X server has no usable keyboard extension (XKB)."));
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    result.m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (device < 0 || !result.m_context)
        throw X11Unavailable(QStringLiteral("The X server did not name its keyboard."));
    result.m_keymap.reset(xkb_x11_keymap_new_from_device(result.m_context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    // Needed only to learn the layout in effect, so it is freed on return. A missing keymap leaves
    // it null too, and the one check below covers both.
    const std::unique_ptr<xkb_state, Free> state(
        result.m_keymap ? xkb_x11_state_new_from_device(result.m_keymap.get(), connection, device) : nullptr);
    if (!state)
        throw X11Unavailable(QStringLiteral("The X server's keyboard map could not be read."));
    result.m_layout = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    return result;
}

std::optional<xcb_keycode_t> XkbKeymap::keyNamed(std::string_view name) const
{
    const xkb_keycode_t key = xkb_keymap_key_by_name(m_keymap.get(), std::string(name).c_str());
    // X key codes fit in eight bits but xkbcommon's can be larger; without the bound, 256 would be
    // cast to 0.
    if (key == XKB_KEYCODE_INVALID || key > 255)
        return std::nullopt;
    return xcb_keycode_t(key);
}

xkb_keysym_t XkbKeymap::baseSymbol(xcb_keycode_t key) const
{
    const xkb_keysym_t* symbols = nullptr;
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
    // The mask has one bit for each modifier index: index 2 gives 1 << 2 = 4.
    const xkb_mod_mask_t held = controlHeld && control != XKB_MOD_INVALID ? xkb_mod_mask_t(1) << control : 0;
    // The layout goes in as the locked one, with the depressed and latched ones 0.
    xkb_state_update_mask(state.get(), held, 0, 0, 0, 0, m_layout);
    // The symbol's own character: xkb_state_key_get_utf8 would turn
    // Control+V into a control character.
    const char32_t character = xkb_keysym_to_utf32(xkb_state_key_get_one_sym(state.get(), key));
    if (!character)
        return {};
    return QString::fromUcs4(&character, 1);
}

} // namespace velkin
