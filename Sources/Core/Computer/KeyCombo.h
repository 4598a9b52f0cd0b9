#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <map>
#include <optional>
#include <variant>

namespace velkin {

// A key with modifier flags, as a model or a person writes it ("cmd+shift+t")
// and as the driver presses it. Codes and flags are the values the driver's
// key table is written in; translating them to the display server's keys is
// the driver's business.
struct KeyCombo {
    enum class Modifier { Command, Shift, Option, Control, Function };

    enum class NamedKey {
        ReturnKey,
        Enter,
        Tab,
        Space,
        Escape,
        Delete,
        ForwardDelete,
        Up,
        Down,
        Left,
        Right,
        Home,
        End,
        PageUp,
        PageDown,
        F1,
        F2,
        F3,
        F4,
        F5,
        F6,
        F7,
        F8,
        F9,
        F10,
        F11,
        F12,
    };

    struct Key {
        // A named key, or one character (lower case, as parsing gives it).
        std::variant<NamedKey, QString> value;
        bool operator==(const Key&) const = default;
    };

    // Key code to the character that key types.
    using Layout = std::map<quint16, QString>;

    // Without duplicates, in the order control, option, shift, command,
    // function.
    QList<Modifier> modifiers;
    Key key;

    // Any modifiers, duplicates and order allowed; they are stored
    // de-duplicated and in canonical order.
    KeyCombo(const QList<Modifier>& modifiers, Key key);

    bool operator==(const KeyCombo&) const = default;

    static std::optional<KeyCombo> parse(QStringView text);

    // The raw value of a named key, or the character itself.
    QString keyName() const;
    // The keys as a PC keyboard names them, in the order they are held,
    // like Ctrl+Shift+T.
    QString symbols() const;
    // The union of the modifiers' event flag bits.
    quint64 flags() const;
    // Whether pressing it would type a character into a field.
    bool typesCharacter() const;
    // The key code to press on `layout`, falling back to the US layout for a
    // character the layout has no key for.
    std::optional<quint16> keyCode(const Layout& layout) const;

    // One word of the accepted words ("cmd", "⌘", "alt", ...), exactly.
    static std::optional<Modifier> modifierNamed(QStringView word);
    static QString toString(Modifier modifier);
    static std::optional<Modifier> modifierFromString(QStringView raw);
    static QString symbol(Modifier modifier);
    static quint64 flag(Modifier modifier);

    static QString toString(NamedKey key);
    static std::optional<NamedKey> namedKeyFromString(QStringView raw);
    static QString symbol(NamedKey key);
    static quint16 code(NamedKey key);

    // The character keys of a US keyboard's ANSI block, by key code.
    static const Layout& usLayout();

    static constexpr std::array<Modifier, 5> allModifiers {
        Modifier::Command, Modifier::Shift, Modifier::Option, Modifier::Control, Modifier::Function,
    };
};

} // namespace velkin
