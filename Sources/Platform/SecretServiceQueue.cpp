/*
 * Wraps three blocking libsecret calls as coroutines by running each as a job on a pool and
 * awaiting its future. The job starts queuing as soon as the method is called, and the pool's
 * single thread keeps the jobs in that order. Failures come back as text, not as exceptions.
 */
#include "Platform/SecretServiceQueue.h"

#include "Platform/SecretPassword.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace velkin {

namespace {

using SecretPassword::attributes;

// Takes ownership of the error and frees it; null, meaning no failure, gives nothing.
std::optional<QString> described(GError* error)
{
    const SecretPassword::ErrorPointer failure(error);
    if (!failure)
        return std::nullopt;
    return QString::fromUtf8(failure->message);
}

} // namespace

SecretServiceQueue::SecretServiceQueue()
{
    // One thread is what keeps the order: with two, a lookup could overtake the store asked for
    // before it.
    m_thread.setMaxThreadCount(1);
}

SecretServiceQueue::~SecretServiceQueue() = default;

QCoro::Task<SecretServiceQueue::Lookup> SecretServiceQueue::lookup(QString service, QString account)
{
    QFuture<Lookup> call = QtConcurrent::run(&m_thread, [service, account] {
        GError* error = nullptr;
        // The temporary attribute table lives until the end of this full expression, so it
        // outlasts the blocking call.
        const SecretPassword::ValuePointer value(
            secret_service_lookup_sync(nullptr, &SecretPassword::schema(), attributes(service, account).get(), nullptr, &error));
        Lookup found { std::nullopt, described(error) };
        if (value) {
            gsize length = 0;
            const gchar* bytes = secret_value_get(value.get(), &length);
            // The bytes belong to the value, which is released when the job ends, so they are
            // copied. An item with an empty secret still gives a present, empty array, unlike a
            // missing item.
            found.secret = QByteArray(bytes, qsizetype(length));
        }
        return found;
    });
    co_return co_await call;
}

QCoro::Task<std::optional<QString>> SecretServiceQueue::store(QString service, QString account, QString label,
                                                              QByteArray secret)
{
    QFuture<std::optional<QString>> call = QtConcurrent::run(&m_thread, [service, account, label, secret] {
        const SecretPassword::ValuePointer value(
            secret_value_new(secret.constData(), secret.size(), "application/octet-stream"));
        GError* error = nullptr;
        secret_service_store_sync(nullptr, &SecretPassword::schema(), attributes(service, account).get(),
                                  SECRET_COLLECTION_DEFAULT, label.toUtf8().constData(), value.get(), nullptr, &error);
        return described(error);
    });
    co_return co_await call;
}

QCoro::Task<std::optional<QString>> SecretServiceQueue::clear(QString service, QString account)
{
    QFuture<std::optional<QString>> call = QtConcurrent::run(&m_thread, [service, account] {
        GError* error = nullptr;
        // The call's boolean result is passed over, as it is also false when nothing matched; only
        // the error tells of a failure.
        secret_service_clear_sync(nullptr, &SecretPassword::schema(), attributes(service, account).get(), nullptr, &error);
        return described(error);
    });
    co_return co_await call;
}

} // namespace velkin
