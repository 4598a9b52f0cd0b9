#pragma once

#include "Core/Input/Modifier.h"
#include "Desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>

#include <array>
#include <bitset>
#include <memory>
#include <optional>

namespace velkin {

// The X server's keyboard as the global monitors read it: which keys are the
// five modifiers, which are other modifier keys (caps lock, num lock, ...),
// and where each key sits as a virtual key code. Modifiers are known by the
// symbol the key map puts on a key, so a remapped key counts as what it now
// is; the map is read again after the server announces a new one.
//
// Control is Control, Option is the left Alt (or Meta), Shift is Shift,
// Function is Super, and Command is the right Alt key (Alt_R, or AltGr on
// the layouts that type with it) or Hyper: every default binding is then on
// a standard PC keyboard, the open-Home shortcut (Control, Command and A)
// holds neither the talk nor the dictation chord, and none is a shortcut of
// GNOME, KDE or Xfce. docs/architecture.md has the table.
class X11Keyboard final : public QAbstractNativeEventFilter {
public:
    struct Key {
        // One of the five; nothing for every other key.
        std::optional<Modifier> modifier;
        // A modifier key that is not one of the five (caps lock, num lock,
        // the level shifts): it changes no flag word and is no key press.
        bool isOtherModifier = false;
        std::optional<quint16> virtualKeyCode;
    };

    // Throws X11Unavailable when the server's keyboard map cannot be read.
    explicit X11Keyboard(std::shared_ptr<X11Connection> connection);

    Key key(quint32 keyCode);
    // The modifiers that some key of the current layout carries, leaving out
    // the keys that XKB maps only to hold its modifiers (no keyboard has
    // them).
    Modifiers modifierKeys();
    // The keys that are down now, by X key code, as the server sees them.
    std::bitset<256> keysDown() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void readMap();

    std::shared_ptr<X11Connection> m_connection;
    quint8 m_xkbEvents = 0;
    std::array<Key, 256> m_keys;
    std::bitset<256> m_isOnNoKeyboard;
    bool m_isStale = false;
};

} // namespace velkin
