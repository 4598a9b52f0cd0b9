#include "Core/Computer/TaskBrowser.h"

namespace velkin::TaskBrowser {

namespace {

std::optional<QString> supportedSpelling(const QString& bundleID)
{
    for (const QString& candidate : supported()) {
        if (candidate.compare(bundleID, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return std::nullopt;
}

} // namespace

const QStringList& supported()
{
    static const QStringList browsers {
        QStringLiteral("com.google.Chrome"),
        QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("com.brave.Browser"),
        QStringLiteral("com.vivaldi.Vivaldi"),
        QStringLiteral("org.chromium.Chromium"),
        // The same browsers as Linux desktops name them (desktop file ids).
        QStringLiteral("google-chrome"),
        QStringLiteral("microsoft-edge"),
        QStringLiteral("brave-browser"),
        QStringLiteral("vivaldi-stable"),
        QStringLiteral("chromium"),
    };
    return browsers;
}

const QStringList& addressBarLabels()
{
    static const QStringList labels {
        QStringLiteral("address and search bar"),
        QStringLiteral("address and search"),
    };
    return labels;
}

bool isSupported(const std::optional<QString>& bundleID)
{
    return bundleID && supportedSpelling(*bundleID);
}

std::optional<QString> choose(const std::optional<QString>& defaultBrowser,
    const std::function<bool(const QString& bundleID)>& isInstalled)
{
    if (defaultBrowser) {
        if (auto spelling = supportedSpelling(*defaultBrowser))
            return spelling;
    }
    for (const QString& candidate : supported()) {
        if (isInstalled(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace velkin::TaskBrowser
