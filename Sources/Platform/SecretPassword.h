#pragma once

#include <QString>

#include <libsecret/secret.h>

#include <memory>

// The pieces of libsecret that the keyring's users in this module share: the
// one schema of generic passwords, named by service and account, and owners
// of what libsecret hands out. Only for Platform's own sources: libsecret
// stays out of every other module.
namespace velkin::SecretPassword {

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
using ValuePointer = std::unique_ptr<SecretValue, ValueDeleter>;
using TablePointer = std::unique_ptr<GHashTable, TableDeleter>;

// A generic password named by service and account; other programs' items
// with the same attributes match too.
const SecretSchema& schema();

// The query of one item: its service and account.
TablePointer attributes(const QString& service, const QString& account);

} // namespace velkin::SecretPassword
