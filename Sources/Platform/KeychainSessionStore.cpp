#include "Platform/KeychainSessionStore.h"

#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

#include <libsecret/secret.h>

#include <memory>

namespace velkin {

namespace {

// A generic password named by service and account.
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
struct ListDeleter {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};

using ErrorPointer = std::unique_ptr<GError, ErrorDeleter>;
using TablePointer = std::unique_ptr<GHashTable, TableDeleter>;

// The base query: the item's service and account.
TablePointer attributes(const QString& service, const QString& account)
{
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup("service"), g_strdup(service.toUtf8().constData()));
    g_hash_table_insert(table, g_strdup("account"), g_strdup(account.toUtf8().constData()));
    return TablePointer(table);
}

// The value's bytes as text when they are valid UTF-8; nothing otherwise
// (libsecret hands out any bytes as text, whatever their content type).
std::optional<QString> textOf(SecretValue* value)
{
    if (!value)
        return std::nullopt;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    return Text::fromStrictUtf8(QByteArrayView(bytes, qsizetype(length)));
}

std::optional<QString> lookup(const QString& service, const QString& account)
{
    GError* error = nullptr;
    std::unique_ptr<SecretValue, ValueDeleter> value(
        secret_service_lookup_sync(nullptr, &passwordSchema(), attributes(service, account).get(), nullptr, &error));
    ErrorPointer failure(error);
    return failure ? std::nullopt : textOf(value.get());
}

void remove(const QString& service, const QString& account)
{
    GError* error = nullptr;
    secret_service_clear_sync(nullptr, &passwordSchema(), attributes(service, account).get(), nullptr, &error);
    ErrorPointer ignored(error);
}

// The failure, or nothing when the item was added.
std::optional<ErrorPointer> add(const QString& service, const QString& account, const QString& token)
{
    const QByteArray bytes = token.toUtf8();
    std::unique_ptr<SecretValue, ValueDeleter> value(secret_value_new(bytes.constData(), bytes.size(), "text/plain"));
    GError* error = nullptr;
    // The keyring needs a label to show; the service names the item best.
    const QByteArray label = service.toUtf8();
    secret_service_store_sync(nullptr, &passwordSchema(), attributes(service, account).get(), SECRET_COLLECTION_DEFAULT,
                              label.constData(), value.get(), nullptr, &error);
    if (!error)
        return std::nullopt;
    return ErrorPointer(error);
}

// An unlocked item's text, found without unlocking anything (so without a
// prompt to the user).
std::optional<QString> lookupWithoutPrompt(const QString& service, const QString& account)
{
    GError* error = nullptr;
    std::unique_ptr<GList, ListDeleter> items(secret_service_search_sync(
        nullptr, &passwordSchema(), attributes(service, account).get(), SECRET_SEARCH_LOAD_SECRETS, nullptr, &error));
    ErrorPointer failure(error);
    if (failure || !items)
        return std::nullopt;
    std::unique_ptr<SecretValue, ValueDeleter> value(secret_item_get_secret(SECRET_ITEM(items->data)));
    return textOf(value.get());
}

} // namespace

KeychainSessionStore::KeychainSessionStore(QString service, QString account)
    : m_service(std::move(service))
    , m_account(std::move(account))
{
}

std::optional<QString> KeychainSessionStore::token()
{
    std::lock_guard lock(m_mutex);
    if (!m_cached)
        m_cached = lookup(m_service, m_account);
    return *m_cached;
}

void KeychainSessionStore::save(const QString& token)
{
    std::lock_guard lock(m_mutex);
    remove(m_service, m_account);
    if (const auto failure = add(m_service, m_account, token)) {
        qCCritical(Log::secrets()).noquote() << QStringLiteral("Saving the session failed: %1").arg((*failure)->code);
        qCCritical(Log::secrets()).noquote()
            << QStringLiteral("The Secret Service said: %1. The session lasts until the application quits.")
                   .arg(QString::fromUtf8((*failure)->message));
    }
    m_cached = std::optional<QString>(token);
}

void KeychainSessionStore::clear()
{
    std::lock_guard lock(m_mutex);
    remove(m_service, m_account);
    m_cached = std::optional<QString>();
}

void KeychainSessionStore::adoptLegacy(const QString& service)
{
    if (token())
        return;
    const auto older = lookupWithoutPrompt(service, m_account);
    if (older && !older->isEmpty())
        save(*older);
}

} // namespace velkin
