#include "Core/AppGuides/AppGuideMatcher.h"

#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin {

namespace {

// Names are compared trimmed of spaces and tabs (line breaks kept) and
// lowercased.
QString comparable(const QString& text)
{
    return Text::trimmedWhitespace(text).toLower();
}

template<typename Predicate>
const AppGuide* firstGuide(const QList<AppGuide>& guides, Predicate predicate)
{
    const auto found = std::find_if(guides.cbegin(), guides.cend(), predicate);
    return found == guides.cend() ? nullptr : &*found;
}

std::optional<AppGuide> copied(const AppGuide* guide)
{
    if (!guide)
        return std::nullopt;
    return *guide;
}

bool isBrowserGuide(const AppGuide* guide)
{
    return guide && AppGuideMatcher::browserIDs().contains(guide->id);
}

} // namespace

AppGuideMatcher::AppGuideMatcher(QList<AppGuide> guides)
    : m_guides(std::move(guides))
{
}

const QSet<QString>& AppGuideMatcher::browserIDs()
{
    static const QSet<QString> ids{
        QStringLiteral("safari"),
        QStringLiteral("chrome"),
        QStringLiteral("arc"),
        QStringLiteral("firefox"),
        QStringLiteral("edge"),
        QStringLiteral("brave"),
    };
    return ids;
}

const QStringList& AppGuideMatcher::titleSeparators()
{
    static const QStringList separators{
        QStringLiteral(" - "),
        QStringLiteral(" \u2013 "),
        QStringLiteral(" \u2014 "),
        QStringLiteral(" | "),
    };
    return separators;
}

std::optional<AppGuideMatch> AppGuideMatcher::match(const AppContext& context) const
{
    const AppGuide* chosen = chosenGuide(context);
    if (!chosen)
        return std::nullopt;
    const AppGuide* app = appGuide(context.appName, context.bundleID);
    const bool inBrowser = isBrowserGuide(app) && app->id != chosen->id;
    return AppGuideMatch{
        .guide = *chosen,
        .place = inBrowser ? QStringLiteral("open in ") + context.appName : QStringLiteral("in front"),
    };
}

std::optional<AppGuide> AppGuideMatcher::guide(const AppContext& context) const
{
    return copied(chosenGuide(context));
}

std::optional<AppGuide> AppGuideMatcher::guide(const std::optional<QString>& appName,
    const std::optional<QString>& bundleID, const std::optional<QString>& windowTitle) const
{
    return copied(titledGuide(appGuide(appName, bundleID), windowTitle));
}

std::optional<AppGuide> AppGuideMatcher::guideNamed(const QString& name) const
{
    return copied(appGuide(name, std::nullopt));
}

bool AppGuideMatcher::isBrowser(const std::optional<QString>& appName, const std::optional<QString>& bundleID) const
{
    return isBrowserGuide(appGuide(appName, bundleID));
}

const AppGuide* AppGuideMatcher::chosenGuide(const AppContext& context) const
{
    if (context.pageURL) {
        if (const AppGuide* page = guideForUrl(*context.pageURL))
            return page;
    }
    return titledGuide(appGuide(context.appName, context.bundleID), context.windowTitle);
}

const AppGuide* AppGuideMatcher::titledGuide(const AppGuide* app, const std::optional<QString>& windowTitle) const
{
    if (isBrowserGuide(app) && windowTitle) {
        if (const AppGuide* titled = guideForTitle(*windowTitle))
            return titled;
    }
    return app;
}

// An exact bundle identifier anywhere beats a name anywhere, which beats an
// identifier that extends a guide's after a "." (another process or build of
// the same app).
const AppGuide* AppGuideMatcher::appGuide(const std::optional<QString>& name,
    const std::optional<QString>& bundleID) const
{
    const QString bundle = bundleID.value_or(QString()).toLower();
    if (!bundle.isEmpty()) {
        if (const AppGuide* exact = firstGuide(m_guides, [&](const AppGuide& guide) {
                return std::any_of(guide.bundleIDs.cbegin(), guide.bundleIDs.cend(),
                    [&](const QString& id) { return id.toLower() == bundle; });
            }))
            return exact;
    }
    if (name) {
        const QString wanted = comparable(*name);
        if (!wanted.isEmpty()) {
            if (const AppGuide* named = firstGuide(m_guides, [&](const AppGuide& guide) {
                    return guide.name.toLower() == wanted
                        || std::any_of(guide.aliases.cbegin(), guide.aliases.cend(),
                            [&](const QString& alias) { return alias.toLower() == wanted; });
                }))
                return named;
        }
    }
    if (!bundle.isEmpty()) {
        return firstGuide(m_guides, [&](const AppGuide& guide) {
            return std::any_of(guide.bundleIDs.cbegin(), guide.bundleIDs.cend(),
                [&](const QString& id) { return bundle.startsWith(id.toLower() + u'.'); });
        });
    }
    return nullptr;
}

// The longest matching path wins; an equal length keeps the earlier site.
const AppGuide* AppGuideMatcher::guideForUrl(const QUrl& address) const
{
    const AppGuide* best = nullptr;
    qsizetype bestScore = -1;
    for (const AppGuide& guide : m_guides) {
        for (const SitePattern& site : guide.sites) {
            if (!site.matches(address))
                continue;
            const qsizetype score = site.path ? site.path->size() : 0;
            if (score > bestScore) {
                best = &guide;
                bestScore = score;
            }
        }
    }
    return best;
}

// Browsers show the web app's name after the page's own title, e.g.
// "Budget - Google Docs - Google Chrome".
const AppGuide* AppGuideMatcher::guideForTitle(const QString& title) const
{
    QStringList parts{title};
    for (const QString& separator : titleSeparators()) {
        QStringList pieces;
        for (const QString& part : std::as_const(parts))
            pieces += part.split(separator);
        parts = pieces;
    }
    if (parts.size() < 2)
        return nullptr;
    QSet<QString> marks;
    for (qsizetype i = 1; i < parts.size(); ++i)
        marks.insert(comparable(parts[i]));
    return firstGuide(m_guides, [&](const AppGuide& guide) {
        return std::any_of(guide.titleMarks.cbegin(), guide.titleMarks.cend(),
            [&](const QString& mark) { return marks.contains(mark.toLower()); });
    });
}

} // namespace velkin
