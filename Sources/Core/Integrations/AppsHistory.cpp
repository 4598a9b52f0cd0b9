#include "Core/Integrations/AppsHistory.h"

#include "Core/Act/NumberedSteps.h"
#include "Core/JSON/JSONText.h"
#include "Core/Integrations/AppActionProgress.h"
#include "Core/Integrations/IntegrationText.h"
#include "Core/Integrations/LocalToolResult.h"

namespace velkin {

void AppsHistory::recordFind(const std::optional<QString>& app, const QString& query, const QString& listing,
                             const AppNames& names)
{
    const QString where = app ? names.name(*app) : QStringLiteral("your apps");
    entries.append({ QStringLiteral("Searched ") + where + QStringLiteral(" for \"") + query + QStringLiteral("\":\n") + listing,
                     QStringLiteral("Searched ") + where });
}

void AppsHistory::recordRun(const QString& action, const JSONValue::Object& arguments, bool ok, const QString& result,
                            const AppNames& names, const AppDirectory& directory)
{
    const QString text = QStringLiteral("Ran ") + action + u' ' + argumentsText(arguments) + u'\n'
        + (ok ? QStringLiteral("Result: ") : QStringLiteral("It failed: ")) + LocalToolResult::clipped(result, resultLimit);

    std::optional<QString> done;
    if (ok) {
        const QString upper = action.toUpper();
        const QString slug = AppActionProgress::app(upper, names, directory);
        const QString appName = names.name(slug);
        const QString what = AppActionProgress::words(upper, slug).join(u' ').toLower();
        done = what.isEmpty() ? QStringLiteral("Used ") + appName : IntegrationText::capitalised(what) + QStringLiteral(" in ") + appName;
    }
    entries.append({ text, done });
}

void AppsHistory::note(const QString& text)
{
    entries.append({ text, std::nullopt });
}

QStringList AppsHistory::doneList() const
{
    QStringList result;
    for (const auto& entry : entries) {
        if (entry.done)
            result.append(*entry.done);
    }
    return result;
}

QString AppsHistory::numbered() const
{
    QStringList steps;
    for (const Entry& entry : entries)
        steps.append(entry.text);
    return numberedSteps(steps);
}

QString AppsHistory::messageText(const QString& spoken, const std::optional<QString>& ending, qsizetype skippingDone) const
{
    QStringList parts;
    if (!spoken.isEmpty())
        parts.append(spoken);
    const QString done = doneList().mid(std::max<qsizetype>(skippingDone, 0)).join(QStringLiteral(" \u00B7 "));
    if (!done.isEmpty())
        parts.append(done);
    if (ending && !ending->isEmpty())
        parts.append(*ending);
    return parts.join(QStringLiteral("\n\n"));
}

QString AppsHistory::argumentsText(const JSONValue::Object& arguments)
{
    try {
        return QString::fromUtf8(JSONText::write(arguments));
    } catch (const JSONError&) {
        return QStringLiteral("{}");
    }
}

} // namespace velkin
