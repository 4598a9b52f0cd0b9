#pragma once

#include "Computer/WorkspaceError.h"
#include "Computer/WorkspaceOpening.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>

namespace velkin {

// Installed apps by name or id, a launcher that gives `launchedPID` (or
// throws when it is absent), and the front and the window under any point
// as set. Records launches, opened links, new windows and activations.
class FakeWorkspaceOpening final : public WorkspaceOpening {
public:
    QMap<QString, OpenableApp> installed;
    std::optional<qint32> launchedPID = 4242;
    // Called after each launch or opening, so that a test can make the app
    // appear.
    std::function<void()> onOpen;
    bool openFails = false;
    std::optional<QString> defaultBrowser;
    std::optional<qint32> front;
    // The process under every point; the front when absent.
    std::optional<qint32> underPoint;
    // The app shows no X window in a Wayland session.
    bool nativeWayland = false;

    QStringList opened;
    QList<qint32> activated;

    std::optional<OpenableApp> application(QString name) override
    {
        const auto found = installed.constFind(name.trimmed());
        return found == installed.constEnd() ? std::nullopt : std::optional(*found);
    }

    QCoro::Task<qint32> launch(OpenableApp app) override
    {
        if (!launchedPID)
            throw WorkspaceError(QStringLiteral("no"));
        opened.append(QStringLiteral("launch ") + app.name);
        if (onOpen)
            onOpen();
        co_return *launchedPID;
    }

    QCoro::Task<void> open(QUrl url, std::optional<OpenableApp> app) override
    {
        if (openFails)
            throw WorkspaceError(QStringLiteral("no"));
        opened.append(QStringLiteral("open ") + url.toString() + u' ' + (app ? app->name : QStringLiteral("-")));
        if (onOpen)
            onOpen();
        co_return;
    }

    std::optional<QString> defaultBrowserBundleID() override { return defaultBrowser; }

    QCoro::Task<void> openNewWindow(QUrl url, OpenableApp browser) override
    {
        if (openFails)
            throw WorkspaceError(QStringLiteral("no"));
        opened.append(QStringLiteral("window ") + url.toString() + u' ' + browser.name);
        if (onOpen)
            onOpen();
        co_return;
    }

    std::optional<qint32> frontmostPID() override { return front; }
    void activate(qint32 pid) override { activated.append(pid); }
    std::optional<qint32> pidAt(QPointF) override { return underPoint ? underPoint : front; }
    bool isNativeWaylandApp(qint32) override { return nativeWayland; }
};

} // namespace velkin
