#pragma once

#include "Computer/DesktopEntry.h"
#include "Computer/WorkspaceError.h"
#include "Computer/WorkspaceOpening.h"
#include "Desktop/EwmhWindows.h"

#include <QStringList>

#include <memory>

namespace velkin {

// Installed apps are the desktop entries GIO finds in the XDG applications
// folders, by desktop file id or by name, and the MIME defaults name the app
// for a link's scheme; an entry is read and started through `DesktopEntry`.
// Only an entry that lies inside an applications folder once links are
// resolved is ever read or started. The front, activation and the window
// under a point come from the window manager.
class DesktopWorkspace final : public WorkspaceOpening {
public:
    // `windows` may be null where no X server runs.
    explicit DesktopWorkspace(std::shared_ptr<EwmhWindows> windows);

    // The applications folders in the order GIO searches them: the user's
    // data folder first, as the entry format has it.
    static QStringList folders();

    std::optional<OpenableApp> application(QString name) override;
    QCoro::Task<qint32> launch(OpenableApp app) override;
    QCoro::Task<void> open(QUrl url, std::optional<OpenableApp> app) override;
    std::optional<QString> defaultBrowserBundleID() override;
    QCoro::Task<void> openNewWindow(QUrl url, OpenableApp browser) override;
    std::optional<qint32> frontmostPID() override;
    void activate(qint32 pid) override;
    std::optional<qint32> pidAt(QPointF point) override;
    bool isNativeWaylandApp(qint32 pid) override;

    // The name of the application that opens web links, as its desktop
    // entry gives it.
    static std::optional<QString> defaultBrowserName();
    // What kind of file the one at `path` is ("PDF document"), when no
    // application on this desktop opens its type, as the desktops' own
    // openers look it up; nothing when one does or its type is unknown.
    static std::optional<QString> kindWithoutApp(const QString& path);

private:
    // The entry at `path`, which GIO or a caller named: nothing, and a line
    // in the log, when it lies outside the applications folders once links
    // are resolved or does not read as an entry.
    static std::optional<DesktopEntry> load(const QString& id, const QString& path);
    static std::optional<DesktopEntry> installed(const QString& id);
    static std::optional<DesktopEntry> entryOf(const OpenableApp& app);
    // The entry of the desktop's default app for links of the scheme.
    static std::optional<DesktopEntry> handler(const QString& scheme);
    static OpenableApp openable(const DesktopEntry& entry);

    std::shared_ptr<EwmhWindows> m_windows;
};

} // namespace velkin
