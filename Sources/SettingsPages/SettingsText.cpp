/*
 * Answers QML's requests for fixed texts by passing each key or page name to the core tables. of()
 * tries the integration texts first and the settings' own words second, while the page methods
 * turn the raw name into a SettingsPage before asking for its text. The remaining methods only
 * forward to SettingsWords. Nothing is stored between calls.
 */
#include "SettingsPages/SettingsText.h"

#include "Core/Integrations/IntegrationRules.h"
#include "Core/Integrations/ObsidianTools.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Settings/SettingsWords.h"

#include <QHash>
#include <QQmlInfo>

namespace velkin {

namespace {

// The texts the pages share with the integration rules, which lie above the
// settings' own words.
const QHash<QStringView, QStringView>& integrationWords()
{
    // Keys and values are views, which own no characters: the texts they point to must live as
    // long as this static table.
    static const QHash<QStringView, QStringView> words {
        { u"integrations.add", IntegrationRules::addTitle },
        { u"integrations.custom", IntegrationRules::customLabel },
        { u"integrations.connected", IntegrationRules::connectedLabel },
        { u"integrations.available", IntegrationRules::availableLabel },
        { u"integrations.rename", IntegrationRules::rename },
        { u"integrations.reconnect", IntegrationRules::reconnect },
        { u"integrations.disconnect", IntegrationRules::disconnect },
        { u"integrations.ready", IntegrationRules::readyLine },
        { u"integrations.connecting", IntegrationRules::connectingLine },
        { u"integrations.signInAgain", IntegrationRules::signInAgainLine },
        { u"card.key.note", IntegrationRules::apiKeyNote },
        { u"obsidian.title", ObsidianTools::name },
        { u"obsidian.line", IntegrationRules::obsidianCardLine },
        { u"obsidian.missing", IntegrationRules::vaultListMissing },
        { u"obsidian.choose", IntegrationRules::chooseFolder },
        { u"obsidian.stop", IntegrationRules::stopUsingVault },
    };
    return words;
}

} // namespace

SettingsText::SettingsText(QObject* parent)
    : QObject(parent)
{
}

// A key present in both tables gets the integration text, as that lookup returns first.
QString SettingsText::of(const QString& key) const
{
    // toString() copies the characters, so the caller gets a string of its own.
    if (const auto shared = integrationWords().constFind(key); shared != integrationWords().cend())
        return shared->toString();
    if (const std::optional<QString> text = SettingsWords::text(key))
        return *text;
    // Passing `this` ties the warning to this object in the QML engine's output.
    qmlWarning(this) << "No settings text is called " << key;
    return {};
}

QString SettingsText::pageTitle(const QString& page) const
{
    // An unknown name yields an empty optional, so title() is only asked about real pages.
    if (const std::optional<SettingsPage> known = SettingsPages::fromRawValue(page))
        return SettingsPages::title(*known);
    qmlWarning(this) << "No settings page is called " << page;
    return {};
}

QString SettingsText::pageSubtitle(const QString& page) const
{
    if (const std::optional<SettingsPage> known = SettingsPages::fromRawValue(page))
        return SettingsPages::subtitle(*known);
    qmlWarning(this) << "No settings page is called " << page;
    return {};
}

QString SettingsText::noLanguagesMatch(const QString& query) const
{
    // The first argument picks the kind of thing searched for; the query is passed on as typed.
    return SettingsWords::noneMatch(u"languages", query);
}

QString SettingsText::noIntegrationsMatch(const QString& query) const
{
    return SettingsWords::noneMatch(u"integrations", query);
}

QString SettingsText::labelFor(const QString& label, const QString& subject) const
{
    return SettingsWords::labelFor(label, subject);
}

} // namespace velkin
