#include "Core/Integrations/AppActionProgress.h"

#include "Core/Integrations/AppActionCopy.h"
#include "Core/Integrations/AppActions.h"
#include "Core/Integrations/AppSlug.h"
#include "Core/Support/Text.h"

namespace velkin::AppActionProgress {

namespace {

QString argument(const QMap<QString, QString>& arguments, const QString& key)
{
    return Text::trimmedWhitespaceAndNewlines(arguments.value(key));
}

QString runLine(const QString& action, const AppNames& names, const AppDirectory& directory)
{
    if (action.isEmpty())
        return AppActionCopy::usingYourApps.toString();
    const QString slug = app(action, names, directory);
    const QString appName = names.name(slug);
    const QStringList pieces = words(action, slug);
    if (pieces.isEmpty())
        return AppActionCopy::usingApp(appName);
    const QString& verb = pieces.first();
    if (readVerbs().contains(verb))
        return AppActionCopy::lookingIn(appName);
    const auto participle = participles().constFind(verb);
    if (participle == participles().constEnd())
        return AppActionCopy::usingApp(appName);
    return AppActionCopy::actingIn(*participle, pieces.mid(1).join(u' ').toLower(), appName);
}

} // namespace

const QSet<QString>& readVerbs()
{
    static const QSet<QString> verbs {
        QStringLiteral("FETCH"), QStringLiteral("GET"), QStringLiteral("LIST"), QStringLiteral("SEARCH"),
        QStringLiteral("FIND"), QStringLiteral("READ"), QStringLiteral("QUERY"), QStringLiteral("RETRIEVE"),
        QStringLiteral("LOOKUP"), QStringLiteral("VIEW"), QStringLiteral("CHECK"), QStringLiteral("COUNT"),
        QStringLiteral("DOWNLOAD"), QStringLiteral("EXPORT"),
    };
    return verbs;
}

const QMap<QString, QString>& participles()
{
    static const QMap<QString, QString> words {
        { QStringLiteral("SEND"), QStringLiteral("Sending") },
        { QStringLiteral("CREATE"), QStringLiteral("Creating") },
        { QStringLiteral("UPDATE"), QStringLiteral("Updating") },
        { QStringLiteral("DELETE"), QStringLiteral("Deleting") },
        { QStringLiteral("POST"), QStringLiteral("Posting") },
        { QStringLiteral("ADD"), QStringLiteral("Adding") },
        { QStringLiteral("REPLY"), QStringLiteral("Replying") },
        { QStringLiteral("MOVE"), QStringLiteral("Moving") },
        { QStringLiteral("UPLOAD"), QStringLiteral("Uploading") },
        { QStringLiteral("COMMENT"), QStringLiteral("Commenting") },
    };
    return words;
}

QString line(QStringView tool, const QMap<QString, QString>& arguments, const AppNames& names,
             const AppDirectory& directory)
{
    if (tool == AppActions::find) {
        const QString appArgument = argument(arguments, QStringLiteral("app"));
        if (appArgument.isEmpty())
            return AppActionCopy::lookingThroughYourApps.toString();
        return AppActionCopy::lookingThrough(names.name(names.slug(appArgument)));
    }
    if (tool == AppActions::run)
        return runLine(argument(arguments, QStringLiteral("action")).toUpper(), names, directory);
    return AppActionCopy::usingYourApps.toString();
}

QString app(QStringView action, const AppNames& names, const AppDirectory& directory)
{
    if (auto slug = directory.app(action))
        return *slug;
    const QString upper = action.toString().toUpper();
    QStringList serverSlugs;
    for (const auto& serverApp : names.serverApps())
        serverSlugs.append(serverApp.slug);
    if (auto slug = AppSlug::longestPrefix(upper, serverSlugs))
        return *slug;
    const QStringList pieces = upper.split(u'_', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first().toLower();
}

QStringList words(QStringView upperAction, const QString& slug)
{
    return upperAction.mid(slug.toUpper().size() + 1).toString().split(u'_', Qt::SkipEmptyParts);
}

} // namespace velkin::AppActionProgress
