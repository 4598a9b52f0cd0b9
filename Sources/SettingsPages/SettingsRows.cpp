/*
 * Gives the lists of the settings pages their row keys, their role names and the functions that
 * read a row's fields. A view names a role, the model turns the name into a number, and the reader
 * picks or formats the matching field of the row. The role numbers are shared by all the lists,
 * while each list chooses its own names for them. The Integrations lists add a common block of
 * roles for status and buttons. Reading changes no state: selection, recording and the like arrive
 * already worked out in the rows.
 */
#include "SettingsPages/SettingsRows.h"

#include "Core/Intro/BuddyPalette.h"
#include "Core/Settings/LogoAddress.h"

#include "Core/Input/Modifier.h"
#include "SharedUI/Colors.h"

#include <QStringList>
#include <QVariantList>

namespace velkin {

namespace {

// Roles shared by the lists whose rows have the same fields.
enum Role {
    // Starts above Qt::UserRole, clear of the roles Qt defines itself. One number can go by
    // different names: Key is "uid" for a device, "slug" for a connector and "hex" for a colour.
    Key = Qt::UserRole + 1,
    Name,
    Detail,
    Selected,
    Title,
    Subtitle,
    Symbol,
    SectionLabel,
    Value,
    Label,
    Descriptor,
    ColorHex,
    Color,
    Sampling,
    IsBuiltIn,
    IsVirtual,
    Native,
    Dimmed,
    Caps,
    CapsText,
    KeysTitle,
    Recording,
    Notice,
    Shakes,
    IsHold,
    Status,
    Dot,
    Button,
    ButtonIsBlue,
    Enabled,
    Secondary,
    Accounts,
    Logo,
    IsLocal,
    Failure,
    IsCommand,
};

// Serves both the Caps and the CapsText role, so the drawn caps and the spoken ones have the same
// labels in the same order.
QStringList capLabels(const ShortcutBinding& binding)
{
    QStringList caps;
    for (const Modifier modifier : binding.caps())
        caps.append(ModifierKeys::capLabel(modifier));
    return caps;
}

// Role numbers are the hash keys, so a role listed twice keeps only its last name.
QHash<int, QByteArray> roles(std::initializer_list<std::pair<Role, const char*>> names)
{
    QHash<int, QByteArray> result;
    for (const auto& [role, name] : names)
        result.insert(role, name);
    return result;
}

QString dotName(const std::optional<IntegrationDot>& dot)
{
    // No dot is an empty string, which the view can tell from both colours.
    if (!dot)
        return {};
    return *dot == IntegrationDot::Green ? QStringLiteral("green") : QStringLiteral("amber");
}

// The roles that show an Integrations row's display.
QVariant displayRole(const IntegrationRowDisplay& display, int role)
{
    switch (role) {
    case Status:
        return display.status.value_or(QString());
    case Dot:
        return dotName(display.dot);
    case Button:
        return display.button;
    case ButtonIsBlue:
        return display.style == IntegrationButtonStyle::Blue;
    case Enabled:
        return display.isEnabled;
    case Secondary:
        return display.secondary.value_or(QString());
    default:
        return {};
    }
}

// These names and the cases of displayRole belong together: a role missing here has no name for
// the view to ask by, and one missing there reads as an empty variant. The array behind the list
// lives as long as this constant, so it can be read at any later time.
const auto displayRoles = { std::pair { Status, "status" }, std::pair { Dot, "dot" }, std::pair { Button, "button" },
    std::pair { ButtonIsBlue, "buttonIsBlue" }, std::pair { Enabled, "enabled" },
    std::pair { Secondary, "secondary" } };

// Takes the names by value and adds to that copy. A display role the caller had already named
// would get the common name instead.
QHash<int, QByteArray> withDisplayRoles(QHash<int, QByteArray> names)
{
    for (const auto& [role, name] : displayRoles)
        names.insert(role, name);
    return names;
}

// Flattens each account into an item with its status as text, because the view receives the list
// as one variant and not as a model of its own.
QVariant accountItems(const QList<IntegrationAccount>& accounts)
{
    QVariantList items;
    for (const IntegrationAccount& account : accounts)
        items.append(QVariant::fromValue(IntegrationAccountItem { account.id, account.label, toString(account.status) }));
    return items;
}

// The reader of both the connectors and the connected list, so a connector gives the same fields
// in either. Roles it does not know go on to displayRole, which answers the common ones and
// returns an empty variant for the rest.
QVariant readConnector(const ConnectorRow& row, int role)
{
    switch (role) {
    case Key:
        return row.slug;
    case Name:
        return row.connector.name;
    case Detail:
        return row.connector.detail;
    case IsLocal:
        return row.connector.kind == Connector::Kind::LocalSkill;
    case Accounts:
        return accountItems(row.accounts);
    case Logo:
        // An address that does not pass the check becomes an empty one, so the view is never given
        // it to load.
        return LogoAddress::loadable(row.logo) ? row.logo : QUrl();
    default:
        return displayRole(row.display, role);
    }
}

// Must stay below displayRoles: constants of one source file are initialised in the order they are
// written, and this one reads the other.
const QHash<int, QByteArray> connectorRoles = withDisplayRoles(roles({ { Key, "slug" }, { Name, "name" },
    { Detail, "detail" }, { IsLocal, "isLocal" }, { Accounts, "accounts" }, { Logo, "logo" } }));

} // namespace

QString PageRow::key() const
{
    return SettingsPages::toRawValue(page);
}

// QString::number writes six significant digits by default, so 1.25 becomes "1.25". Speeds that
// differ only beyond that would share a key.
QString SpeedRow::key() const
{
    return QString::number(value);
}

QString VoiceRow::key() const
{
    return voice.id;
}

QString DeviceRow::key() const
{
    return device.uid;
}

QString LanguageRow::key() const
{
    return language.code;
}

QString ColourRow::key() const
{
    return hex;
}

QString ShortcutBindingRow::key() const
{
    return ShortcutActions::rawValue(action);
}

QString ConnectorRow::key() const
{
    return slug;
}

QString CustomRow::key() const
{
    // The same form without braces as the Key role of the custom list, so a key and the id the
    // view holds can be compared as text.
    return connector.id.toString(QUuid::WithoutBraces);
}

QString VaultRow::key() const
{
    // The path and not the name, so two vaults of the same name in different folders keep separate
    // keys.
    return vault.path;
}

// Keeps the order of the words and gives a repeated word a row for each time it occurs.
QList<WordRow> wordRows(const QStringList& words)
{
    QList<WordRow> rows;
    rows.reserve(words.size());
    for (const QString& word : words)
        rows.append({ word });
    return rows;
}

// Each list gets its role names, a reader and the common parent. The readers capture nothing and
// work from the row alone, so a change shows only once new rows are set.
SettingsRows::SettingsRows(QObject* parent)
    : pages(roles({ { Key, "key" }, { Title, "title" }, { Subtitle, "subtitle" }, { Symbol, "symbol" },
                { SectionLabel, "sectionLabel" } }),
          [](const PageRow& row, int role) -> QVariant {
              switch (role) {
              case Key:
                  return SettingsPages::toRawValue(row.page);
              case Title:
                  return SettingsPages::title(row.page);
              case Subtitle:
                  return SettingsPages::subtitle(row.page);
              case Symbol:
                  return SettingsPages::symbol(row.page);
              case SectionLabel:
                  // Given on every page's row and not just the first of its section. A section
                  // without a label gives an empty string.
                  return SettingsPages::label(SettingsPages::section(row.page)).value_or(QString());
              default:
                  return {};
              }
          },
          parent)
    , speeds(roles({ { Value, "value" }, { Label, "label" }, { Selected, "selected" } }),
          [](const SpeedRow& row, int role) -> QVariant {
              switch (role) {
              case Value:
                  return row.value;
              case Label:
                  // Worded from the number at reading time; the row holds no text that could drift
                  // from its value.
                  return VoiceCatalog::speedLabel(row.value);
              case Selected:
                  return row.selected;
              default:
                  return {};
              }
          },
          parent)
    , voices(roles({ { Key, "voiceId" }, { Name, "name" }, { Descriptor, "descriptor" }, { Symbol, "symbol" },
                 { ColorHex, "colorHex" }, { Color, "color" }, { Selected, "selected" }, { Sampling, "sampling" } }),
          [](const VoiceRow& row, int role) -> QVariant {
              switch (role) {
              case Key:
                  return row.voice.id;
              case Name:
                  return row.voice.name;
              case Descriptor:
                  return row.voice.descriptor;
              case Symbol:
                  return row.voice.symbol;
              case ColorHex:
                  return row.voice.colorHex;
              case Color:
                  // The same hex as ColorHex, here as a ready colour where the other is its text.
                  return Colors::fromHexOrBlue(row.voice.colorHex);
              case Selected:
                  return row.selected;
              case Sampling:
                  return row.sampling;
              default:
                  return {};
              }
          },
          parent)
    , devices(roles({ { Key, "uid" }, { Name, "name" }, { IsBuiltIn, "isBuiltIn" }, { IsVirtual, "isVirtual" },
                  { Selected, "selected" } }),
          [](const DeviceRow& row, int role) -> QVariant {
              switch (role) {
              case Key:
                  return row.device.uid;
              case Name:
                  return row.device.name;
              case IsBuiltIn:
                  return row.device.isBuiltIn;
              case IsVirtual:
                  return row.device.isVirtual;
              case Selected:
                  return row.selected;
              default:
                  return {};
              }
          },
          parent)
    , languages(roles({ { Key, "code" }, { Name, "name" }, { Native, "nativeName" }, { Selected, "selected" },
                    { Dimmed, "dimmed" } }),
          [](const LanguageRow& row, int role) -> QVariant {
              switch (role) {
              case Key:
                  return row.language.code;
              case Name:
                  return row.language.name;
              case Native:
                  return row.language.native;
              case Selected:
                  return row.selected;
              case Dimmed:
                  return row.dimmed;
              default:
                  return {};
              }
          },
          parent)
    , words(roles({ { Value, "word" } }),
          [](const WordRow& row, int role) -> QVariant { return role == Value ? QVariant(row.word) : QVariant(); },
          parent)
    , colours(roles({ { Key, "hex" }, { Name, "name" }, { Color, "color" }, { Selected, "selected" } }),
          [](const ColourRow& row, int role) -> QVariant {
              switch (role) {
              case Key:
                  return row.hex;
              case Name:
                  // Name and colour both come from the hex, the only thing besides the selection
                  // that the row carries.
                  return BuddyPalette::colourName(row.hex);
              case Color:
                  return Colors::fromHexOrBlue(row.hex);
              case Selected:
                  return row.selected;
              default:
                  return {};
              }
          },
          parent)
    , shortcuts(roles({ { Key, "action" }, { Title, "title" }, { Detail, "detail" }, { Caps, "caps" },
                    { CapsText, "capsText" }, { KeysTitle, "keys" }, { Recording, "recording" }, { Notice, "notice" }, { Shakes, "shakes" },
                    { IsHold, "isHold" } }),
          [](const ShortcutBindingRow& row, int role) -> QVariant {
              switch (role) {
              case Key:
                  return ShortcutActions::rawValue(row.action);
              case Title:
                  return ShortcutActions::title(row.action);
              case Detail:
                  // The reach text follows the description after one space. Without it the
                  // description is returned as it is, with no space left at its end.
                  return row.reach.isEmpty() ? ShortcutActions::detail(row.action)
                                             : ShortcutActions::detail(row.action) + u' ' + row.reach;
              case Caps:
                  return capLabels(row.binding);
              // The caps as a screen reader reads them.
              case CapsText:
                  // Labels such as Ctrl and Alt come out as "Ctrl, Alt".
                  return capLabels(row.binding).join(QStringLiteral(", "));
              case KeysTitle:
                  return row.binding.title();
              case Recording:
                  return row.recording;
              case Notice:
                  return row.notice;
              case Shakes:
                  // A count and not a flag: a second refusal in a row takes it from 1 to 2, so the
                  // view sees a change each time.
                  return row.shakes;
              case IsHold:
                  return ShortcutActions::isHold(row.action);
              default:
                  return {};
              }
          },
          parent)
    , connectors(connectorRoles, readConnector, parent)
    , connected(connectorRoles, readConnector, parent)
    , custom(withDisplayRoles(roles({ { Key, "connectorId" }, { Name, "name" }, { Detail, "detail" },
                 { Failure, "failure" }, { IsCommand, "isCommand" } })),
          [](const CustomRow& row, int role) -> QVariant {
              switch (role) {
              case Key:
                  return row.connector.id.toString(QUuid::WithoutBraces);
              case Name:
                  return row.connector.name;
              case Detail:
                  return row.connector.detail();
              case Failure:
                  return row.failure.value_or(QString());
              case IsCommand:
                  // The kind is a variant, and this is true only while it holds a Command.
                  return std::holds_alternative<CustomConnector::Command>(row.connector.kind);
              default:
                  // The common status and button roles, as for the built-in connectors.
                  return displayRole(row.display, role);
              }
          },
          parent)
{
}

// Made apart from SettingsRows and owned by the caller. If a parent is given, the returned pointer
// must be let go before that parent is destroyed: a QObject deleted first leaves its parent's
// children, while a parent deleted first would delete the model the pointer still owns.
std::unique_ptr<RecordListModel<VaultRow>> makeVaultRows(QObject* parent)
{
    return std::make_unique<RecordListModel<VaultRow>>(roles({ { Key, "path" }, { Name, "name" }, { Selected, "selected" }, { Detail, "shownPath" } }),
        [](const VaultRow& row, int role) -> QVariant {
            switch (role) {
            case Key:
                return row.vault.path;
            case Name:
                return row.vault.name();
            case Selected:
                return row.selected;
            // The path as it is shown, kept apart from the real one under Key, which is the one to
            // hand back when a vault is selected.
            case Detail:
                return row.shownPath;
            default:
                return {};
            }
        },
        parent);
}

} // namespace velkin
