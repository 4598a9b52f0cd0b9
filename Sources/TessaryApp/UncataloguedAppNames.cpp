/*
 * Maps between app slugs and names by text alone, with nothing looked up.
 */
#include "TessaryApp/UncataloguedAppNames.h"

#include "Core/Integrations/AppSlug.h"
#include "Core/Support/Text.h"

namespace velkin {

QString UncataloguedAppNames::name(const QString& slug) const
{
    return slug;
}

QString UncataloguedAppNames::slug(QStringView app) const
{
    // Trimmed first, so whitespace around the name never reaches the slug rule.
    return AppSlug::plain(Text::trimmedWhitespaceAndNewlines(app));
}

QList<AppNames::ServerApp> UncataloguedAppNames::serverApps() const
{
    return {};
}

} // namespace velkin
