#include "Core/VoiceTurn/RunnerCopy.h"

#include "Core/Support/Text.h"

namespace velkin::RunnerCopy {

namespace {

QString stuckLine(QStringView lead, const std::optional<QString>& app, QStringView reason)
{
    QString line = lead.toString();
    if (app && !app->isEmpty())
        line += QStringLiteral(" in ") + *app;
    return line + QStringLiteral(": ") + reasonClause(reason) + u'.';
}

} // namespace

QString reasonClause(QStringView reason)
{
    QString clause = Text::trimmedWhitespaceAndNewlines(reason);
    while (clause.endsWith(u'.') || clause.endsWith(u'!'))
        clause.chop(1);
    return clause;
}

QString actingStuckLine(const std::optional<QString>& app, QStringView reason)
{
    return stuckLine(u"I got stuck", app, reason);
}

QString appsStuckLine(const std::optional<QString>& app, QStringView reason)
{
    return stuckLine(u"I couldn't do that", app, reason);
}

} // namespace velkin::RunnerCopy
