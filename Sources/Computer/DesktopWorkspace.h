#pragma once

#include "Computer/DesktopEntry.h"
#include "Computer/WorkspaceError.h"
#include "Computer/WorkspaceOpening.h"
#include "Desktop/EwmhWindows.h"

#include <QStringList>

#include <memory>

namespace velkin {

// Installed apps are the desktop entries of the XDG data folders; they are
// started by running their Exec line directly (never through a shell), and
// links open in the entry the MIME defaults name for their scheme. The
// front, activation and the window under a point come from the window
// manager.
class DesktopWorkspace final : public WorkspaceOpening {
public:
    // `windows` may be null where no X server runs.
    explicit DesktopWorkspace(std::shared_ptr<EwmhWindows> windows);

    // The applications folders in the order they are searched: the user's
    // data folder first, as the entry format has it.
    static QStringList folders();
    // The MIME default lists, in the order they are read.
    static QStringList defaultLists();

    std::optional<OpenableApp> application(QString name) override;
    QCoro::Task<qint32> launch(OpenableApp app) override;
    QCoro::Task<void> open(QUrl url, std::optional<OpenableApp> app) override;
    std::optional<QString> defaultBrowserBundleID() override;
    QCoro::Task<void> openNewWindow(QUrl url, OpenableApp browser) override;
    std::optional<qint32> frontmostPID() override;
    void activate(qint32 pid) override;
    std::optional<qint32> pidAt(QPointF point) override;

    // The desktop file id that opens links of the scheme.
    static std::optional<QString> handler(const QString& scheme);

private:
    static std::optional<DesktopEntry> entry(const QString& id);
    static OpenableApp openable(const DesktopEntry& entry);
    static qint32 start(const QStringList& command, const QString& app);

    std::shared_ptr<EwmhWindows> m_windows;
};

} // namespace velkin
