#include "SettingsPages/SettingsText.h"

#include "Core/Settings/SettingsPage.h"
#include "Core/Settings/SettingsWords.h"

#include <QQmlInfo>

namespace velkin {

SettingsText::SettingsText(QObject* parent)
    : QObject(parent)
{
}

QString SettingsText::of(const QString& key) const
{
    if (const std::optional<QString> text = SettingsWords::text(key))
        return *text;
    qmlWarning(this) << "No settings text is called " << key;
    return {};
}

QString SettingsText::pageTitle(const QString& page) const
{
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
    return SettingsWords::noneMatch(u"languages", query);
}

QString SettingsText::noIntegrationsMatch(const QString& query) const
{
    return SettingsWords::noneMatch(u"integrations", query);
}

} // namespace velkin
