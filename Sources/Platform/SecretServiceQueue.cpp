#include "Platform/SecretServiceQueue.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <libsecret/secret.h>

#include <memory>

namespace velkin {

namespace {

// A generic password named by service and account; other programs' items
// with the same attributes match too.
const SecretSchema& passwordSchema()
{
    static const SecretSchema schema = {
        "org.velkin.Password",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return schema;
}

struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
struct ValueDeleter {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct TableDeleter {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

using ErrorPointer = std::unique_ptr<GError, ErrorDeleter>;
using TablePointer = std::unique_ptr<GHashTable, TableDeleter>;

TablePointer attributes(const QString& service, const QString& account)
{
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup("service"), g_strdup(service.toUtf8().constData()));
    g_hash_table_insert(table, g_strdup("account"), g_strdup(account.toUtf8().constData()));
    return TablePointer(table);
}

std::optional<QString> described(GError* error)
{
    const ErrorPointer failure(error);
    if (!failure)
        return std::nullopt;
    return QString::fromUtf8(failure->message);
}

} // namespace

SecretServiceQueue::SecretServiceQueue()
{
    m_thread.setMaxThreadCount(1);
}

SecretServiceQueue::~SecretServiceQueue() = default;

QCoro::Task<SecretServiceQueue::Lookup> SecretServiceQueue::lookup(QString service, QString account)
{
    QFuture<Lookup> call = QtConcurrent::run(&m_thread, [service, account] {
        GError* error = nullptr;
        const std::unique_ptr<SecretValue, ValueDeleter> value(
            secret_service_lookup_sync(nullptr, &passwordSchema(), attributes(service, account).get(), nullptr, &error));
        Lookup found { std::nullopt, described(error) };
        if (value) {
            gsize length = 0;
            const gchar* bytes = secret_value_get(value.get(), &length);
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
        const std::unique_ptr<SecretValue, ValueDeleter> value(
            secret_value_new(secret.constData(), secret.size(), "application/octet-stream"));
        GError* error = nullptr;
        secret_service_store_sync(nullptr, &passwordSchema(), attributes(service, account).get(),
                                  SECRET_COLLECTION_DEFAULT, label.toUtf8().constData(), value.get(), nullptr, &error);
        return described(error);
    });
    co_return co_await call;
}

QCoro::Task<std::optional<QString>> SecretServiceQueue::clear(QString service, QString account)
{
    QFuture<std::optional<QString>> call = QtConcurrent::run(&m_thread, [service, account] {
        GError* error = nullptr;
        secret_service_clear_sync(nullptr, &passwordSchema(), attributes(service, account).get(), nullptr, &error);
        return described(error);
    });
    co_return co_await call;
}

} // namespace velkin
