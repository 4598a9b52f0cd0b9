#pragma once

#include "Core/Contracts/InputDevice.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Integrations/Connector.h"
#include "Core/Integrations/CustomConnector.h"
#include "Core/Integrations/IntegrationRowDisplay.h"
#include "Core/Integrations/IntegrationStatuses.h"
#include "Core/Integrations/ObsidianVaultChoice.h"
#include "Core/Settings/LanguageCatalog.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Settings/VoiceCatalog.h"
#include "SharedUI/RecordListModel.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

// One connected account of an app, as an account row shows it.
struct IntegrationAccountItem {
    Q_GADGET
    QML_VALUE_TYPE(integrationAccount)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    // "ready", "connecting" or "reconnect".
    Q_PROPERTY(QString status MEMBER status CONSTANT)

public:
    QString id;
    QString label;
    QString status;
};

// The records behind the settings pages' lists; each list is a
// RecordListModel of one of them, with its roles numbered from
// Qt::UserRole + 1, and each record names its row across changes by key().
struct PageRow {
    SettingsPage page;
    QString key() const;
    bool operator==(const PageRow&) const = default;
};

struct SpeedRow {
    double value = 1;
    bool selected = false;
    QString key() const;
    bool operator==(const SpeedRow&) const = default;
};

struct VoiceRow {
    Voice voice;
    bool selected = false;
    bool sampling = false;
    QString key() const;
    bool operator==(const VoiceRow&) const = default;
};

struct DeviceRow {
    InputDevice device;
    bool selected = false;
    QString key() const;
    bool operator==(const DeviceRow&) const = default;
};

struct LanguageRow {
    Language language;
    bool selected = false;
    // Dimmed, and not choosable, while the language is detected.
    bool dimmed = false;
    QString key() const;
    bool operator==(const LanguageRow&) const = default;
};

struct WordRow {
    QString word;
    QString key() const { return word; }
    bool operator==(const WordRow&) const = default;
};

struct ColourRow {
    QString hex;
    bool selected = false;
    QString key() const;
    bool operator==(const ColourRow&) const = default;
};

struct ShortcutBindingRow {
    ShortcutAction action;
    ShortcutBinding binding;
    bool recording = false;
    // Shown in place of the detail line; empty for none.
    QString notice;
    // The row shakes each time this grows.
    int shakes = 0;
    // How the shortcut reaches Velkin on this desktop, after the detail
    // line; empty where every key does.
    QString reach;
    QString key() const;
    bool operator==(const ShortcutBindingRow&) const = default;
};

struct ConnectorRow {
    Connector connector;
    QString slug;
    IntegrationRowDisplay display;
    // Listed under the row only when there are two or more.
    QList<IntegrationAccount> accounts;
    QUrl logo;
    QString key() const;
    bool operator==(const ConnectorRow&) const = default;
};

struct CustomRow {
    CustomConnector connector;
    IntegrationRowDisplay display;
    std::optional<QString> failure;
    QString key() const;
    bool operator==(const CustomRow&) const = default;
};

struct VaultRow {
    ObsidianVaultChoice vault;
    bool selected = false;
    // The path as shown, the home folder written "~".
    QString shownPath;
    QString key() const;
    bool operator==(const VaultRow&) const = default;
};

// Every list of the settings pages.
struct SettingsRows {
    explicit SettingsRows(QObject* parent);

    RecordListModel<PageRow> pages;
    RecordListModel<SpeedRow> speeds;
    RecordListModel<VoiceRow> voices;
    RecordListModel<DeviceRow> devices;
    RecordListModel<LanguageRow> languages;
    RecordListModel<WordRow> words;
    RecordListModel<ColourRow> colours;
    RecordListModel<ShortcutBindingRow> shortcuts;
    RecordListModel<ConnectorRow> connectors;
    RecordListModel<ConnectorRow> connected;
    RecordListModel<CustomRow> custom;
};

// The custom words as the list's rows; a word stored twice is listed once.
QList<WordRow> wordRows(const QStringList& words);

// The vaults of the Obsidian card.
std::unique_ptr<RecordListModel<VaultRow>> makeVaultRows(QObject* parent);

} // namespace velkin
