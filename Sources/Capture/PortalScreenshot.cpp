#include "Capture/PortalScreenshot.h"

#include "Core/Contracts/ScreenUnseen.h"
#include "Desktop/DesktopPortalRequest.h"

#include <QFile>
#include <QUrl>

namespace velkin {

namespace {

const QString screenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");

} // namespace

QCoro::Task<bool> PortalScreenshot::isOffered(QDBusConnection bus, std::chrono::milliseconds callTimeout)
{
    auto asking = DesktopPortalRequest::versionOf(std::move(bus), screenshotInterface, callTimeout);
    co_return co_await asking >= 1;
}

QCoro::Task<QImage> PortalScreenshot::take(QDBusConnection bus, std::chrono::milliseconds callTimeout)
{
    const QString token = DesktopPortalRequest::nextToken();
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortalRequest::service, DesktopPortalRequest::path, screenshotInterface, QStringLiteral("Screenshot"));
    // No parent window: ours are X windows, which a Wayland desktop's
    // dialog cannot be made a child of.
    call << QString() << QVariantMap { { QStringLiteral("handle_token"), token }, { QStringLiteral("interactive"), false } };
    QVariantMap results;
    try {
        auto taking = DesktopPortalRequest::granted(bus, call, token, callTimeout, callTimeout);
        results = co_await taking;
    } catch (const Error& error) {
        throw ScreenUnseen(QStringLiteral("the desktop portal gave no screenshot: %1").arg(error.message()));
    }
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        throw ScreenUnseen(QStringLiteral("the desktop portal's screenshot is no file here: %1").arg(uri.toString()));
    const QImage picture(uri.toLocalFile());
    // Written for this request alone: a file a turn, kept, would fill the
    // user's folder.
    QFile::remove(uri.toLocalFile());
    if (picture.isNull())
        throw ScreenUnseen(QStringLiteral("the desktop portal's screenshot could not be read"));
    co_return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace velkin
