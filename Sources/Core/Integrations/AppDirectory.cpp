#include "Core/Integrations/AppDirectory.h"

#include "Core/Integrations/AppSlug.h"
#include "Core/Support/Text.h"

namespace velkin {

AppDirectory& AppDirectory::shared()
{
    static AppDirectory directory;
    return directory;
}

void AppDirectory::replace(Names names)
{
    const std::lock_guard guard(m_lock);
    m_names.swap(names);
}

AppDirectory::Names AppDirectory::snapshot() const
{
    const std::lock_guard guard(m_lock);
    return m_names;
}

std::optional<QString> AppDirectory::name(const QString& slug) const
{
    const Names names = snapshot();
    const auto found = names.find(slug);
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

std::optional<QString> AppDirectory::exactSlug(QStringView input) const
{
    const QString key = Text::trimmedWhitespaceAndNewlines(input).toLower();
    const Names names = snapshot();
    if (names.find(key) == names.end())
        return std::nullopt;
    return key;
}

std::optional<QString> AppDirectory::slug(QStringView app) const
{
    const QString key = Text::trimmedWhitespaceAndNewlines(app).toLower();
    const QString plainKey = AppSlug::plain(key);
    // A std::map walks its slugs in ascending order already. A key with no
    // letter or digit never matches on plain forms, or a blank name would
    // denote any app whose name has no ASCII letters.
    for (const auto& [slug, name] : snapshot()) {
        if (slug == key)
            return slug;
        if (!plainKey.isEmpty() && (AppSlug::plain(name) == plainKey || AppSlug::plain(slug) == plainKey))
            return slug;
    }
    return std::nullopt;
}

std::optional<QString> AppDirectory::app(QStringView action) const
{
    QStringList slugs;
    for (const auto& entry : snapshot())
        slugs.append(entry.first);
    return AppSlug::longestPrefix(action.toString().toUpper(), slugs);
}

} // namespace velkin
