/*
 * Supplies what a libsecret call needs to name an item: a schema that lives as long as the
 * process, and a table of attributes that the caller owns.
 */
#include "Platform/SecretPassword.h"

namespace velkin::SecretPassword {

const SecretSchema& schema()
{
    static const SecretSchema passwords = {
        "org.velkin.Password",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return passwords;
}

// The table frees its keys and values with g_free, so even the literal keys must be heap copies.
TablePointer attributes(const QString& service, const QString& account)
{
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup("service"), g_strdup(service.toUtf8().constData()));
    g_hash_table_insert(table, g_strdup("account"), g_strdup(account.toUtf8().constData()));
    return TablePointer(table);
}

} // namespace velkin::SecretPassword
