#include "Core/Input/ShortcutBinding.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Overloaded.h"

#include <QStringList>

namespace velkin {

namespace ShortcutActions {

QString rawValue(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::PushToTalk:
        return QStringLiteral("pushToTalk");
    case ShortcutAction::TextMode:
        return QStringLiteral("textMode");
    case ShortcutAction::Dictate:
        return QStringLiteral("dictate");
    case ShortcutAction::HandsFreeDictation:
        return QStringLiteral("handsFreeDictation");
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<ShortcutAction> fromRawValue(QStringView text)
{
    for (const ShortcutAction action : allCases) {
        if (text == rawValue(action))
            return action;
    }
    return std::nullopt;
}

QString title(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::PushToTalk:
        return QStringLiteral("Push to talk");
    case ShortcutAction::TextMode:
        return QStringLiteral("Text mode");
    case ShortcutAction::Dictate:
        return QStringLiteral("Dictate");
    case ShortcutAction::HandsFreeDictation:
        return QStringLiteral("Hands-free dictation");
    }
    Q_UNREACHABLE();
    return {};
}

QString detail(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::PushToTalk:
        return QStringLiteral("Hold to talk to Velkin. Release to send.");
    case ShortcutAction::TextMode:
        return QStringLiteral("Press to type to Velkin instead of talking.");
    case ShortcutAction::Dictate:
        return QStringLiteral("Hold and speak. Release to insert what you said at your cursor.");
    case ShortcutAction::HandsFreeDictation:
        return QStringLiteral("Dictate without holding a key down. Press to start, press again to stop.");
    }
    Q_UNREACHABLE();
    return {};
}

bool isHold(ShortcutAction action)
{
    return action == ShortcutAction::PushToTalk || action == ShortcutAction::Dictate;
}

} // namespace ShortcutActions

namespace {

constexpr QStringView holdName = u"hold";
constexpr QStringView doubleTapName = u"doubleTap";
constexpr QStringView doubleChordName = u"doubleChord";

// The modifiers of a stored list, when every name is known and none repeats.
std::optional<Modifiers> storedModifiers(const JSONValue::Array& names)
{
    Modifiers modifiers;
    for (const JSONValue& name : names) {
        const std::optional<QString> text = name.string();
        const std::optional<Modifier> modifier = text ? ModifierKeys::fromRawValue(*text) : std::nullopt;
        if (!modifier || modifiers.testFlag(*modifier))
            return std::nullopt;
        modifiers |= *modifier;
    }
    return modifiers;
}

} // namespace

ShortcutBinding ShortcutBinding::standard(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::PushToTalk:
        return { Hold { Modifier::Control | Modifier::Option } };
    case ShortcutAction::TextMode:
        return { DoubleTap { Modifier::Control } };
    case ShortcutAction::Dictate:
        return { Hold { Modifier::Control | Modifier::Function } };
    case ShortcutAction::HandsFreeDictation:
        return { DoubleChord { Modifier::Control | Modifier::Function } };
    }
    Q_UNREACHABLE();
}

QMap<ShortcutAction, ShortcutBinding> ShortcutBinding::standards()
{
    QMap<ShortcutAction, ShortcutBinding> bindings;
    for (const ShortcutAction action : ShortcutActions::allCases)
        bindings.insert(action, standard(action));
    return bindings;
}

QString ShortcutBinding::storageString() const
{
    const QStringView name = std::visit(Overloaded {
                                            [](const Hold&) { return holdName; },
                                            [](const DoubleTap&) { return doubleTapName; },
                                            [](const DoubleChord&) { return doubleChordName; },
                                        },
        trigger);
    JSONValue::Array names;
    for (const Modifier modifier : keys())
        names.emplace_back(ModifierKeys::rawValue(modifier));
    return QString::fromUtf8(JSONText::write(JSONValue::Object { { name.toString(), JSONValue(std::move(names)) } }));
}

std::optional<ShortcutBinding> ShortcutBinding::fromStorageString(QStringView text)
{
    JSONValue document;
    try {
        document = JSONText::read(text.toUtf8());
    } catch (const JSONError&) {
        return std::nullopt;
    }
    const JSONValue::Object* members = document.object();
    if (!members || members->size() != 1)
        return std::nullopt;
    const auto& [name, value] = *members->begin();
    const JSONValue::Array* list = value.array();
    const std::optional<Modifiers> modifiers = list ? storedModifiers(*list) : std::nullopt;
    if (!modifiers)
        return std::nullopt;
    const qsizetype count = list->size();
    if (name == holdName && count >= 2)
        return ShortcutBinding { Hold { *modifiers } };
    if (name == doubleChordName && count >= 2)
        return ShortcutBinding { DoubleChord { *modifiers } };
    if (name == doubleTapName && count == 1)
        return ShortcutBinding { DoubleTap { ModifierKeys::ordered(*modifiers).first() } };
    return std::nullopt;
}

Modifiers ShortcutBinding::modifiers() const
{
    return std::visit(Overloaded {
                          [](const Hold& hold) { return hold.chord; },
                          [](const DoubleTap& tap) { return Modifiers(tap.key); },
                          [](const DoubleChord& chord) { return chord.chord; },
                      },
        trigger);
}

QList<Modifier> ShortcutBinding::keys() const
{
    return ModifierKeys::ordered(modifiers());
}

QList<Modifier> ShortcutBinding::caps() const
{
    const QList<Modifier> once = keys();
    return std::holds_alternative<Hold>(trigger) ? once : once + once;
}

std::optional<Modifiers> ShortcutBinding::holdChord() const
{
    const auto* hold = std::get_if<Hold>(&trigger);
    return hold ? std::optional(hold->chord) : std::nullopt;
}

std::optional<Modifier> ShortcutBinding::tapKey() const
{
    const auto* tap = std::get_if<DoubleTap>(&trigger);
    return tap ? std::optional(tap->key) : std::nullopt;
}

bool ShortcutBinding::isValid() const
{
    return std::holds_alternative<DoubleTap>(trigger) || keys().size() >= 2;
}

bool ShortcutBinding::fits(ShortcutAction action) const
{
    switch (action) {
    case ShortcutAction::PushToTalk:
    case ShortcutAction::Dictate:
        return std::holds_alternative<Hold>(trigger);
    case ShortcutAction::TextMode:
        return std::holds_alternative<DoubleTap>(trigger);
    case ShortcutAction::HandsFreeDictation:
        return !std::holds_alternative<Hold>(trigger);
    }
    Q_UNREACHABLE();
    return false;
}

QString ShortcutBinding::title() const
{
    QStringList words;
    for (const Modifier modifier : keys())
        words.append(ModifierKeys::titleWord(modifier));
    return words.join(QStringLiteral(" + "));
}

QString ShortcutBinding::spoken() const
{
    QStringList words;
    for (const Modifier modifier : keys())
        words.append(spokenWord(modifier));
    return words.join(QStringLiteral(" + "));
}

std::optional<ShortcutAction> ShortcutBinding::owner(const ShortcutBinding& binding, ShortcutAction besides,
                                                     const QMap<ShortcutAction, ShortcutBinding>& bindings)
{
    for (const ShortcutAction action : ShortcutActions::allCases) {
        if (action == besides)
            continue;
        if (const auto found = bindings.constFind(action); found != bindings.constEnd() && *found == binding)
            return action;
    }
    return std::nullopt;
}

QString ShortcutBinding::said() const
{
    QStringList words;
    for (const Modifier modifier : keys())
        words.append(spokenWord(modifier));
    if (words.size() <= 2)
        return words.join(QStringLiteral(" and "));
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace velkin
