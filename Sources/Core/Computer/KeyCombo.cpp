#include "Core/Computer/KeyCombo.h"

#include "Core/Support/Text.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace velkin {

namespace {

using Modifier = KeyCombo::Modifier;
using NamedKey = KeyCombo::NamedKey;

struct ModifierInfo {
    Modifier modifier;
    std::u16string_view raw;
    std::array<std::u16string_view, 4> words;
    std::u16string_view symbol;
    quint64 flag;
    int canonicalPosition;
};

constexpr std::array<ModifierInfo, 5> modifierTable { {
    { Modifier::Command, u"command", { u"cmd", u"command", u"\u2318" }, u"Ctrl", 0x100000, 3 },
    { Modifier::Shift, u"shift", { u"shift", u"\u21E7" }, u"Shift", 0x20000, 2 },
    { Modifier::Option, u"option", { u"option", u"opt", u"alt", u"\u2325" }, u"Alt", 0x80000, 1 },
    { Modifier::Control, u"control", { u"ctrl", u"control", u"\u2303" }, u"Ctrl", 0x40000, 0 },
    { Modifier::Function, u"function", { u"fn", u"function" }, u"Super", 0x800000, 4 },
} };

struct NamedKeyInfo {
    NamedKey key;
    std::u16string_view raw;
    std::u16string_view symbol;
    quint16 code;
};

constexpr std::array<NamedKeyInfo, 27> namedKeyTable { {
    { NamedKey::ReturnKey, u"return", u"Return", 36 },
    { NamedKey::Enter, u"enter", u"Enter", 76 },
    { NamedKey::Tab, u"tab", u"Tab", 48 },
    { NamedKey::Space, u"space", u"Space", 49 },
    { NamedKey::Escape, u"escape", u"Esc", 53 },
    { NamedKey::Delete, u"delete", u"Backspace", 51 },
    { NamedKey::ForwardDelete, u"forwarddelete", u"Delete", 117 },
    { NamedKey::Up, u"up", u"\u2191", 126 },
    { NamedKey::Down, u"down", u"\u2193", 125 },
    { NamedKey::Left, u"left", u"\u2190", 123 },
    { NamedKey::Right, u"right", u"\u2192", 124 },
    { NamedKey::Home, u"home", u"Home", 115 },
    { NamedKey::End, u"end", u"End", 119 },
    { NamedKey::PageUp, u"pageup", u"Page Up", 116 },
    { NamedKey::PageDown, u"pagedown", u"Page Down", 121 },
    { NamedKey::F1, u"f1", u"F1", 122 },
    { NamedKey::F2, u"f2", u"F2", 120 },
    { NamedKey::F3, u"f3", u"F3", 99 },
    { NamedKey::F4, u"f4", u"F4", 118 },
    { NamedKey::F5, u"f5", u"F5", 96 },
    { NamedKey::F6, u"f6", u"F6", 97 },
    { NamedKey::F7, u"f7", u"F7", 98 },
    { NamedKey::F8, u"f8", u"F8", 100 },
    { NamedKey::F9, u"f9", u"F9", 101 },
    { NamedKey::F10, u"f10", u"F10", 109 },
    { NamedKey::F11, u"f11", u"F11", 103 },
    { NamedKey::F12, u"f12", u"F12", 111 },
} };

QString qString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

const ModifierInfo& info(Modifier modifier)
{
    return modifierTable[size_t(modifier)];
}

const NamedKeyInfo& info(NamedKey key)
{
    return namedKeyTable[size_t(key)];
}

std::optional<KeyCombo::Key> keyFromText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (text == u"esc")
        return KeyCombo::Key { NamedKey::Escape };
    if (text == u"backspace")
        return KeyCombo::Key { NamedKey::Delete };
    if (const auto named = KeyCombo::namedKeyFromString(text))
        return KeyCombo::Key { *named };
    // A modifier glyph such as ⌘ is one character, but never a key.
    if (Text::characterCount(text) == 1 && !KeyCombo::modifierNamed(text))
        return KeyCombo::Key { text };
    return std::nullopt;
}

} // namespace

KeyCombo::KeyCombo(const QList<Modifier>& given, Key key) : key(std::move(key))
{
    for (const Modifier modifier : allModifiers) {
        if (given.contains(modifier))
            modifiers.append(modifier);
    }
    std::sort(modifiers.begin(), modifiers.end(), [](Modifier a, Modifier b) {
        return info(a).canonicalPosition < info(b).canonicalPosition;
    });
}

std::optional<KeyCombo> KeyCombo::parse(QStringView input)
{
    const QString text = Text::trimmedWhitespace(input).toLower();

    QString keyText;
    QStringView modifierText;
    // The plus key is "+" alone, or "+" after a modifier's own "+".
    if (text == u"+") {
        keyText = text;
    } else if (text.endsWith(u"++")) {
        keyText = QStringLiteral("+");
        modifierText = QStringView(text).chopped(2);
    } else {
        const qsizetype lastPlus = text.lastIndexOf(u'+');
        const QStringView lastPiece = lastPlus < 0 ? QStringView(text) : QStringView(text).mid(lastPlus + 1);
        keyText = Text::trimmedWhitespace(lastPiece);
        modifierText = QStringView(text).chopped(lastPiece.size());
        if (modifierText.endsWith(u'+'))
            modifierText.chop(1);
    }

    QList<Modifier> modifiers;
    if (!modifierText.isEmpty()) {
        for (const QStringView piece : modifierText.split(u'+')) {
            const auto modifier = modifierNamed(Text::trimmedWhitespace(piece));
            if (!modifier)
                return std::nullopt;
            modifiers.append(*modifier);
        }
    }

    auto key = keyFromText(keyText);
    if (!key)
        return std::nullopt;
    return KeyCombo(modifiers, std::move(*key));
}

QString KeyCombo::keyName() const
{
    if (const auto* named = std::get_if<NamedKey>(&key.value))
        return toString(*named);
    return std::get<QString>(key.value);
}

QString KeyCombo::symbols() const
{
    // In the order a PC shortcut is written; Command is held as Control
    // here, so the two read as one key.
    QStringList keys;
    for (const Modifier modifier :
        { Modifier::Control, Modifier::Command, Modifier::Option, Modifier::Shift, Modifier::Function }) {
        if (const QString name = symbol(modifier); modifiers.contains(modifier) && !keys.contains(name))
            keys.append(name);
    }
    if (const auto* named = std::get_if<NamedKey>(&key.value))
        keys.append(symbol(*named));
    else
        keys.append(std::get<QString>(key.value).toUpper());
    return keys.join(u'+');
}

quint64 KeyCombo::flags() const
{
    quint64 result = 0;
    for (const Modifier modifier : modifiers)
        result |= flag(modifier);
    return result;
}

bool KeyCombo::typesCharacter() const
{
    if (modifiers.contains(Modifier::Command) || modifiers.contains(Modifier::Control))
        return false;
    if (const auto* named = std::get_if<NamedKey>(&key.value))
        return *named == NamedKey::Space;
    return true;
}

std::optional<quint16> KeyCombo::keyCode(const Layout& layout) const
{
    if (const auto* named = std::get_if<NamedKey>(&key.value))
        return code(*named);
    const QString& character = std::get<QString>(key.value);
    // The map is ordered by code, so the first hit is the smallest code.
    for (const auto& [code, typed] : layout) {
        if (typed.toLower() == character)
            return code;
    }
    for (const auto& [code, typed] : usLayout()) {
        if (typed == character)
            return code;
    }
    return std::nullopt;
}

std::optional<KeyCombo::Modifier> KeyCombo::modifierNamed(QStringView word)
{
    for (const auto& entry : modifierTable) {
        for (const auto accepted : entry.words) {
            if (!accepted.empty() && word == view(accepted))
                return entry.modifier;
        }
    }
    return std::nullopt;
}

QString KeyCombo::toString(Modifier modifier)
{
    return qString(info(modifier).raw);
}

std::optional<KeyCombo::Modifier> KeyCombo::modifierFromString(QStringView raw)
{
    for (const auto& entry : modifierTable) {
        if (raw == view(entry.raw))
            return entry.modifier;
    }
    return std::nullopt;
}

QString KeyCombo::symbol(Modifier modifier)
{
    return qString(info(modifier).symbol);
}

quint64 KeyCombo::flag(Modifier modifier)
{
    return info(modifier).flag;
}

QString KeyCombo::toString(NamedKey key)
{
    return qString(info(key).raw);
}

std::optional<KeyCombo::NamedKey> KeyCombo::namedKeyFromString(QStringView raw)
{
    for (const auto& entry : namedKeyTable) {
        if (raw == view(entry.raw))
            return entry.key;
    }
    return std::nullopt;
}

QString KeyCombo::symbol(NamedKey key)
{
    return qString(info(key).symbol);
}

quint16 KeyCombo::code(NamedKey key)
{
    return info(key).code;
}

const KeyCombo::Layout& KeyCombo::usLayout()
{
    static const Layout layout = [] {
        const std::pair<quint16, char16_t> keys[] = {
            { 0, u'a' }, { 1, u's' }, { 2, u'd' }, { 3, u'f' }, { 4, u'h' }, { 5, u'g' }, { 6, u'z' },
            { 7, u'x' }, { 8, u'c' }, { 9, u'v' }, { 11, u'b' }, { 12, u'q' }, { 13, u'w' }, { 14, u'e' },
            { 15, u'r' }, { 16, u'y' }, { 17, u't' }, { 18, u'1' }, { 19, u'2' }, { 20, u'3' }, { 21, u'4' },
            { 22, u'6' }, { 23, u'5' }, { 24, u'=' }, { 25, u'9' }, { 26, u'7' }, { 27, u'-' }, { 28, u'8' },
            { 29, u'0' }, { 30, u']' }, { 31, u'o' }, { 32, u'u' }, { 33, u'[' }, { 34, u'i' }, { 35, u'p' },
            { 37, u'l' }, { 38, u'j' }, { 39, u'\'' }, { 40, u'k' }, { 41, u';' }, { 42, u'\\' }, { 43, u',' },
            { 44, u'/' }, { 45, u'n' }, { 46, u'm' }, { 47, u'.' }, { 50, u'`' },
        };
        Layout result;
        for (const auto& [code, character] : keys)
            result.emplace(code, QString(QChar(character)));
        return result;
    }();
    return layout;
}

} // namespace velkin
