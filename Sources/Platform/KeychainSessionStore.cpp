#include "Platform/KeychainSessionStore.h"

#include "Core/Support/Log.h"
#include "Core/Support/Text.h"
#include "Platform/SecretPassword.h"

#include <memory>

namespace velkin {

namespace {

using SecretPassword::attributes;
using SecretPassword::ErrorPointer;
using SecretPassword::ValuePointer;

struct ListDeleter {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};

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
    ValuePointer value(
        secret_service_lookup_sync(nullptr, &SecretPassword::schema(), attributes(service, account).get(), nullptr, &error));
    ErrorPointer failure(error);
    return failure ? std::nullopt : textOf(value.get());
}

void remove(const QString& service, const QString& account)
{
    GError* error = nullptr;
    secret_service_clear_sync(nullptr, &SecretPassword::schema(), attributes(service, account).get(), nullptr, &error);
    ErrorPointer ignored(error);
}

// The failure, or nothing when the item was added.
std::optional<ErrorPointer> add(const QString& service, const QString& account, const QString& token)
{
    const QByteArray bytes = token.toUtf8();
    ValuePointer value(secret_value_new(bytes.constData(), bytes.size(), "text/plain"));
    GError* error = nullptr;
    // The keyring needs a label to show; the service names the item best.
    const QByteArray label = service.toUtf8();
    secret_service_store_sync(nullptr, &SecretPassword::schema(), attributes(service, account).get(), SECRET_COLLECTION_DEFAULT,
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
        nullptr, &SecretPassword::schema(), attributes(service, account).get(), SECRET_SEARCH_LOAD_SECRETS, nullptr, &error));
    ErrorPointer failure(error);
    if (failure || !items)
        return std::nullopt;
    ValuePointer value(secret_item_get_secret(SECRET_ITEM(items->data)));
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
