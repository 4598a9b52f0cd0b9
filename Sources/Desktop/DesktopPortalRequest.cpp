/*
 * Sends a portal call and waits for its answer, which arrives as a D-Bus signal rather than as the
 * call's reply. The constructor subscribes to Response, starts the optional timer and then sends
 * the call. After that the signal, a bus error or the timeout ends the request, whichever comes
 * first, and m_done shuts out the rest. The coroutine granted owns such an object and turns its
 * ending into a returned map or an exception. The token passed in must be the one in the call's
 * options, or the object listens on the wrong path.
 */
#include "Desktop/DesktopPortalRequest.h"

#include "Core/Support/OneShot.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <QCoro/QCoroDBusPendingReply>

namespace velkin {

namespace {

const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

const QString DesktopPortalRequest::service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString DesktopPortalRequest::path = QStringLiteral("/org/freedesktop/portal/desktop");

// For kind "request" and token "velkin1", a sender ":1.42" gives
// "/org/freedesktop/portal/desktop/request/1_42/velkin1".
QString DesktopPortalRequest::objectPath(const QDBusConnection& bus, const QString& kind, const QString& token)
{
    // ":1.42" is "1_42" in the path.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return QStringLiteral("%1/%2/%3/%4").arg(path, kind, sender, token);
}

QCoro::Task<QVariantMap> DesktopPortalRequest::granted(QDBusConnection bus, QDBusMessage call, QString token,
    std::chrono::milliseconds callTimeout, std::optional<std::chrono::milliseconds> answerTimeout)
{
    OneShot<QVariantMap> answer;
    // Goes once it has said its one thing, after its signal: the waiter
    // resumes inside it.
    auto* request = new DesktopPortalRequest(std::move(bus), call, token, callTimeout, answerTimeout);
    const QString method = call.member();
    // Connecting after construction loses nothing: the Response, the call's end and the timeout
    // are all delivered by the event loop, which has not run since.
    connect(request, &DesktopPortalRequest::answered,
        [request, answer, method](uint response, const QVariantMap& results) mutable {
            request->deleteLater();
            if (response == 0)
                answer.resolve(results);
            else
                answer.fail(std::make_exception_ptr(Refused(QStringLiteral("the desktop portal refused %1 (%2)")
                        .arg(method, response == 1 ? QStringLiteral("cancelled") : QStringLiteral("ended")))));
        });
    connect(request, &DesktopPortalRequest::failed, [request, answer, method](const QString& reason) mutable {
        request->deleteLater();
        answer.fail(std::make_exception_ptr(Error(QStringLiteral("the desktop portal's %1 failed: %2").arg(method, reason))));
    });
    co_return co_await answer;
}

QString DesktopPortalRequest::sessionOf(const QVariantMap& results, const QDBusConnection& bus, const QString& sessionToken)
{
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    QString session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
    // The path rebuilt from the token is right only if the CreateSession call carried this same
    // token.
    return session.isEmpty() ? objectPath(bus, QStringLiteral("session"), sessionToken) : session;
}

QString DesktopPortalRequest::nextToken()
{
    // One count serves requests and sessions alike, starting at "velkin1". Another process may use
    // the same token: the sender's name in the path keeps them apart.
    static int tokens = 0;
    return QStringLiteral("velkin%1").arg(++tokens);
}

QCoro::Task<uint> DesktopPortalRequest::versionOf(QDBusConnection bus, QString interface, std::chrono::milliseconds callTimeout)
{
    if (!bus.isConnected())
        co_return 0u;
    QDBusMessage version = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    version << interface << QStringLiteral("version");
    QDBusPendingReply<QDBusVariant> reply = bus.asyncCall(version, int(callTimeout.count()));
    co_await reply;
    // A timeout arrives as an error reply, so it too reads as 0.
    co_return reply.isError() ? 0u : reply.value().variant().toUInt();
}

// m_bus is declared before m_handle, so the path is built from the member, as the parameter has
// been moved from by then.
DesktopPortalRequest::DesktopPortalRequest(QDBusConnection bus, const QDBusMessage& call, const QString& token,
    std::chrono::milliseconds callTimeout, std::optional<std::chrono::milliseconds> answerTimeout, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_handle(objectPath(m_bus, QStringLiteral("request"), token))
{
    m_bus.connect(service, m_handle, requestInterface, QStringLiteral("Response"), this,
        SLOT(response(uint, QVariantMap)));
    // Without a limit the request waits for as long as the user leaves the dialog open.
    if (answerTimeout) {
        m_answerTimer.setSingleShot(true);
        m_answerTimer.setInterval(*answerTimeout);
        connect(&m_answerTimer, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("The desktop portal did not answer %1").arg(m_handle)); });
        m_answerTimer.start();
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, int(callTimeout.count())), this);
    // A successful reply is no answer yet and changes nothing here; only an error ends the
    // request.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* watcher) {
        watcher->deleteLater();
        if (const QDBusPendingReply<QDBusObjectPath> reply = *watcher; reply.isError())
            fail(reply.error().message());
    });
}

DesktopPortalRequest::~DesktopPortalRequest()
{
    stopListening();
}

void DesktopPortalRequest::response(uint response, const QVariantMap& results)
{
    if (m_done)
        return;
    // Set before the signal, since the waiter resumes inside it, and the object lives on until its
    // deferred deletion.
    m_done = true;
    stopListening();
    Q_EMIT answered(response, results);
}

void DesktopPortalRequest::fail(const QString& reason)
{
    if (m_done)
        return;
    m_done = true;
    stopListening();
    Q_EMIT failed(reason);
}

// Runs again from the destructor after a finished request, which is harmless.
void DesktopPortalRequest::stopListening()
{
    m_answerTimer.stop();
    m_bus.disconnect(service, m_handle, requestInterface, QStringLiteral("Response"), this,
        SLOT(response(uint, QVariantMap)));
}

} // namespace velkin
