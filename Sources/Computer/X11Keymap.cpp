#include "Computer/X11Keymap.h"

#include "Computer/KeyTable.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace velkin {

X11Keymap::X11Keymap(std::shared_ptr<X11Connection> connection) : m_x(std::move(connection))
{
    m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
}

X11Keymap::~X11Keymap()
{
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

bool X11Keymap::refresh()
{
    // Read afresh each time: the user may switch layouts at any moment.
    xkb_keymap_unref(m_keymap);
    m_keymap = nullptr;
    if (!m_context || !xkb_x11_setup_xkb_extension(m_x->get(), XKB_X11_MIN_MAJOR_XKB_VERSION,
            XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return false;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(m_x->get());
    if (device < 0)
        return false;
    m_keymap = xkb_x11_keymap_new_from_device(m_context, m_x->get(), device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    return m_keymap != nullptr;
}

KeyCombo::Layout X11Keymap::layout()
{
    KeyCombo::Layout result;
    if (!refresh())
        return result;
    for (const quint16 core : KeyTable::characterKeys()) {
        const auto event = KeyTable::eventCode(core);
        const xkb_keysym_t* symbols = nullptr;
        if (xkb_keymap_key_get_syms_by_level(m_keymap, *event + 8, 0, 0, &symbols) < 1)
            continue;
        const char32_t character = xkb_keysym_to_utf32(symbols[0]);
        if (character != 0)
            result.emplace(core, QString::fromUcs4(&character, 1));
    }
    return result;
}

std::optional<X11Keymap::Stroke> X11Keymap::strokeFor(quint32 keysym)
{
    if (!m_keymap)
        return std::nullopt;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(m_keymap); code <= xkb_keymap_max_keycode(m_keymap); ++code) {
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(m_keymap, code, 0, level, &symbols) >= 1 && symbols[0] == keysym
                && code <= 255)
                return Stroke { quint8(code), level == 1 };
        }
    }
    return std::nullopt;
}

std::optional<quint8> X11Keymap::keycodeOf(quint32 keysym)
{
    if (!m_keymap)
        return std::nullopt;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(m_keymap); code <= xkb_keymap_max_keycode(m_keymap); ++code) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(m_keymap, code, 0);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(m_keymap, code, 0, level, &symbols) >= 1 && symbols[0] == keysym
                && code <= 255)
                return quint8(code);
        }
    }
    return std::nullopt;
}

std::optional<quint8> X11Keymap::spareKeycode()
{
    if (!m_keymap)
        return std::nullopt;
    // From the top: the high codes are the ones no keyboard has.
    for (xkb_keycode_t code = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(m_keymap), 255);
         code >= xkb_keymap_min_keycode(m_keymap) && code > 8; --code) {
        if (xkb_keymap_num_layouts_for_key(m_keymap, code) == 0)
            return quint8(code);
    }
    return std::nullopt;
}

} // namespace velkin
