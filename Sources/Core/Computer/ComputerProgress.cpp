#include "Core/Computer/ComputerProgress.h"

#include "Core/Computer/AppMatcher.h"
#include "Core/Computer/KeyCombo.h"
#include "Core/Support/Text.h"

#include <QUrl>

namespace velkin::ComputerProgress {

namespace {

constexpr qsizetype linkLimit = 40;

QString appText(const QString& tool, const QMap<QString, QString>& arguments, const QList<ComputerApp>& apps)
{
    const QString name = Text::trimmedWhitespace(arguments.value(QStringLiteral("app")));
    if (name.isEmpty())
        return QStringLiteral("an app");
    if (tool == u"open_app") {
        if (const auto app = AppMatcher::exactMatch(name, apps))
            return app->name;
        return name;
    }
    const auto matched = AppMatcher::match(name, apps);
    if (const auto* app = std::get_if<ComputerApp>(&matched))
        return app->name;
    return name;
}

QString linkTarget(const QMap<QString, QString>& arguments)
{
    const QString text = Text::trimmedWhitespace(arguments.value(QStringLiteral("url")));
    const QUrl url(text);
    if (url.isValid() && !url.host().isEmpty())
        return url.host();
    return Text::clipped(text, linkLimit);
}

} // namespace

QString line(const QString& tool, const QMap<QString, QString>& arguments, const QList<ComputerApp>& apps)
{
    if (tool == u"list_apps")
        return QStringLiteral("Looking at your apps");
    if (tool == u"open_url")
        return QStringLiteral("Opening ") + linkTarget(arguments);

    const auto app = [&] { return appText(tool, arguments, apps); };
    if (tool == u"get_app_state")
        return QStringLiteral("Looking at ") + app();
    if (tool == u"click")
        return QStringLiteral("Clicking in ") + app();
    if (tool == u"type_text" || tool == u"set_value")
        return QStringLiteral("Typing in ") + app();
    if (tool == u"press_key") {
        const auto keys = arguments.constFind(QStringLiteral("keys"));
        const auto combo = keys != arguments.constEnd() ? KeyCombo::parse(*keys) : std::nullopt;
        if (combo)
            return QStringLiteral("Pressing ") + combo->symbols() + QStringLiteral(" in ") + app();
        return QStringLiteral("Pressing keys in ") + app();
    }
    if (tool == u"scroll")
        return QStringLiteral("Scrolling ") + app();
    if (tool == u"open_app")
        return QStringLiteral("Opening ") + app();
    return QStringLiteral("Used ") + tool;
}

} // namespace velkin::ComputerProgress
