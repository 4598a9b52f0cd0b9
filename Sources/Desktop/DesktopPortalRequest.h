#pragma once

#include "Core/Support/Error.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace velkin {

// One call to the desktop portal (org.freedesktop.portal.Desktop) that
// answers through a Request object: the call returns the request's handle
// at once and the answer comes later in the request's Response signal,
// perhaps after a dialog the desktop shows. The handle is known before the
// call (the sender's name and the call's `handle_token`), so the answer is
// listened for first and none is missed. Says `answered` or `failed` once.
class DesktopPortalRequest final : public QObject {
    Q_OBJECT
public:
    static const QString service;
    static const QString path;

    // The object path the portal gives a request (`kind` "request") or a
    // session ("session") made with `token` on `bus`.
    static QString objectPath(const QDBusConnection& bus, const QString& kind, const QString& token);
    // The session a CreateSession call made with `sessionToken` gave, from
    // its results: an object path by the portal's documentation, a string
    // in some versions, and missing in others.
    static QString sessionOf(const QVariantMap& results, const QDBusConnection& bus, const QString& sessionToken);
    // A token for a request or session of this process, unique on its bus
    // connection.
    static QString nextToken();
    // The version of one of the portal's interfaces on `bus`: 0 where no
    // back end of the desktop implements it (the portal lists it only
    // then), or no portal answers within `callTimeout`.
    static QCoro::Task<uint> versionOf(QDBusConnection bus, QString interface, std::chrono::milliseconds callTimeout);

    // Sends `call`, whose options carry `handle_token` = `token`. The bus
    // call must be answered within `callTimeout`; the answer itself within
    // `answerTimeout` when one is given (a dialog waits for the user).
    // What `granted` throws where the user or the desktop said no.
    class Refused : public Error {
    public:
        using Error::Error;
    };

    // The results of `call` (as for the constructor) once the portal
    // granted it; throws Refused, or Error saying which call failed.
    static QCoro::Task<QVariantMap> granted(QDBusConnection bus, QDBusMessage call, QString token,
        std::chrono::milliseconds callTimeout, std::optional<std::chrono::milliseconds> answerTimeout);

    DesktopPortalRequest(QDBusConnection bus, const QDBusMessage& call, const QString& token,
        std::chrono::milliseconds callTimeout, std::optional<std::chrono::milliseconds> answerTimeout,
        QObject* parent = nullptr);
    ~DesktopPortalRequest() override;

Q_SIGNALS:
    // The portal's answer: 0 done, 1 cancelled by the user, 2 ended otherwise.
    void answered(uint response, const QVariantMap& results);
    void failed(const QString& reason);

private Q_SLOTS:
    void response(uint response, const QVariantMap& results);

private:
    void fail(const QString& reason);
    void stopListening();

    QDBusConnection m_bus;
    QString m_handle;
    QTimer m_answerTimer;
    bool m_done = false;
};

} // namespace velkin
