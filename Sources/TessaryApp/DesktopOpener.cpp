/*
 * Hands links and files to the desktop through the functions and the bus it was constructed with.
 * `open` answers at once: it first rules out a local file that no application can take, then hands
 * the URL over. `reveal` sends a D-Bus call and returns; the answer arrives later, and an error
 * leads back into `open` with the file's folder.
 */
#include "TessaryApp/DesktopOpener.h"

#include "Computer/DesktopWorkspace.h"
#include "Core/Support/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>

namespace velkin {

DesktopOpener::DesktopOpener(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

DesktopOpener::Dependencies DesktopOpener::system(std::function<void(const QUrl& file, const QString& kind)> nothingOpens)
{
    return { [](const QUrl& url) { return QDesktopServices::openUrl(url); }, QDBusConnection::sessionBus(),
        &DesktopWorkspace::kindWithoutApp, std::move(nothingOpens) };
}

bool DesktopOpener::open(const QUrl& url) const
{
    // The desktop's opener answers success when it found nothing to open a
    // file with: a folder always has the file manager's answer.
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile() && m_dependencies.kindWithoutApp) {
        // An empty result means that some application takes the type, and the file goes on to the
        // hand-over below.
        if (const auto kind = m_dependencies.kindWithoutApp(url.toLocalFile())) {
            qCWarning(Log::session()).noquote()
                << QStringLiteral("Nothing on this desktop opens %1 (%2)").arg(Log::publicUrl(url), *kind);
            if (m_dependencies.nothingOpens)
                m_dependencies.nothingOpens(url, *kind);
            return false;
        }
    }
    if (m_dependencies.handOver(url))
        return true;
    qCWarning(Log::session()).noquote()
        << QStringLiteral("The desktop did not open %1").arg(Log::publicUrl(url));
    return false;
}

// The file manager interface that desktops share.
void DesktopOpener::reveal(const QUrl& file)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList { file.toString(QUrl::FullyEncoded) } << QString();
    auto* answer
        = new QDBusPendingCallWatcher(m_dependencies.bus.asyncCall(call, int(revealLimit.count())), this);
    // The watcher is still emitting when this runs, hence `deleteLater` and not a direct delete.
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, file](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        // A timeout arrives as an error too, so a file manager silent for 5000 ms is treated like
        // a missing one.
        if (!finished->isError())
            return;
        qCInfo(Log::session()).noquote()
            << QStringLiteral("No file manager showed the file (%1); opening its folder").arg(finished->error().name());
        // For /home/me/a.pdf this opens /home/me, which skips the file-type check in `open`.
        open(QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath()));
    });
}

} // namespace velkin
