#pragma once

#include "Core/AppGuides/AppGuide.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velkin {

// The app in front as the matcher sees it. The page address and window title
// are filled only for a browser.
struct AppContext {
    QString appName;
    std::optional<QString> bundleID;
    std::optional<QUrl> pageURL;
    std::optional<QString> windowTitle;

    bool operator==(const AppContext&) const = default;
};

struct AppGuideMatch {
    AppGuide guide;
    // "in front", or "open in " and the browser's name.
    QString place;

    bool operator==(const AppGuideMatch&) const = default;
};

// Picks the guide for the app in front and, when that app is a browser, for
// the web app open in it: by the page's address, else by the window title.
// Every step scans the guides in their order and the earlier guide wins ties.
class AppGuideMatcher {
public:
    explicit AppGuideMatcher(QList<AppGuide> guides);

    const QList<AppGuide>& guides() const { return m_guides; }

    static const QSet<QString>& browserIDs();
    // Split in this order; the spaces belong to the separator.
    static const QStringList& titleSeparators();

    std::optional<AppGuideMatch> match(const AppContext& context) const;
    // The guide `match` would choose, without the place.
    std::optional<AppGuide> guide(const AppContext& context) const;
    // The app step, then, for a browser with a window title, the title step;
    // no page address.
    std::optional<AppGuide> guide(const std::optional<QString>& appName, const std::optional<QString>& bundleID,
        const std::optional<QString>& windowTitle) const;
    std::optional<AppGuide> guideNamed(const QString& name) const;
    bool isBrowser(const std::optional<QString>& appName, const std::optional<QString>& bundleID) const;

private:
    const AppGuide* appGuide(const std::optional<QString>& name, const std::optional<QString>& bundleID) const;
    const AppGuide* chosenGuide(const AppContext& context) const;
    const AppGuide* titledGuide(const AppGuide* app, const std::optional<QString>& windowTitle) const;
    const AppGuide* guideForUrl(const QUrl& address) const;
    const AppGuide* guideForTitle(const QString& title) const;

    QList<AppGuide> m_guides;
};

} // namespace velkin
