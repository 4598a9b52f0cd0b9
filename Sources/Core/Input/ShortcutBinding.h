#pragma once

#include "Core/Input/Modifier.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <variant>

namespace velkin {

// The actions that have keyboard shortcuts.
enum class ShortcutAction { PushToTalk, TextMode, Dictate, HandsFreeDictation };

namespace ShortcutActions {

inline constexpr std::array<ShortcutAction, 4> allCases {
    ShortcutAction::PushToTalk, ShortcutAction::TextMode, ShortcutAction::Dictate, ShortcutAction::HandsFreeDictation,
};

// The case name, which is also the tail of the action's settings key:
// "pushToTalk", "textMode", "dictate", "handsFreeDictation".
QString rawValue(ShortcutAction action);
// Exact case names only.
std::optional<ShortcutAction> fromRawValue(QStringView text);
// "Push to talk", …
QString title(ShortcutAction action);
// The row's explanation on the Shortcuts page.
QString detail(ShortcutAction action);
// Held actions take a held chord; the others a double press.
bool isHold(ShortcutAction action);

} // namespace ShortcutActions

// How a shortcut is triggered: hold a chord of modifiers, tap one modifier
// twice, or tap a chord twice.
struct ShortcutBinding {
    struct Hold {
        Modifiers chord;
        bool operator==(const Hold&) const = default;
    };
    struct DoubleTap {
        Modifier key;
        bool operator==(const DoubleTap&) const = default;
    };
    struct DoubleChord {
        Modifiers chord;
        bool operator==(const DoubleChord&) const = default;
    };

    std::variant<Hold, DoubleTap, DoubleChord> trigger;

    bool operator==(const ShortcutBinding&) const = default;

    // Talk: hold control and option; text mode: double tap of control;
    // dictate: hold control and function; hands-free dictation: double chord
    // of control and function.
    static ShortcutBinding standard(ShortcutAction action);
    // The four standard bindings.
    static QMap<ShortcutAction, ShortcutBinding> standards();

    // The stored form: one JSON object whose one member names the case and
    // lists the modifiers' stored names in canonical order, without spaces:
    // {"hold":["control","option"]}.
    QString storageString() const;
    // Any JSON layout and modifier order; nothing for an unknown case, an
    // unknown or repeated modifier, a chord of fewer than two keys or a
    // double tap of other than one key.
    static std::optional<ShortcutBinding> fromStorageString(QStringView text);

    // The modifiers of the trigger: the chord, or the one key tapped twice.
    Modifiers modifiers() const;
    // The modifiers in canonical order (the one key of a double tap).
    QList<Modifier> keys() const;
    // The key caps drawn on the settings page: a double press shows its keys
    // twice.
    QList<Modifier> caps() const;
    std::optional<Modifiers> holdChord() const;
    std::optional<Modifier> tapKey() const;
    // A double tap always; a chord of two keys or more.
    bool isValid() const;
    // Held actions take a hold, text mode a double tap, hands-free dictation
    // a double tap or a double chord.
    bool fits(ShortcutAction action) const;

    // "Control + Alt".
    QString title() const;
    // "control + alt".
    QString spoken() const;
    // The modifiers said aloud in canonical order: "control", "control and
    // alt", "control, alt and right alt"; empty for an empty chord.
    QString said() const;

    // The first other action, in the order of the actions, whose binding in
    // `bindings` equals `binding`.
    static std::optional<ShortcutAction> owner(const ShortcutBinding& binding, ShortcutAction besides,
                                               const QMap<ShortcutAction, ShortcutBinding>& bindings);
};

} // namespace velkin
