#include "Connectors/KeychainConnectorSecrets.h"

#include "Core/JSON/JSONText.h"
#include "PrivateKeyring.h"
#include "TestSupport/RunAsync.h"

#include <QUuid>

#include <libsecret/secret.h>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The keyring items of one service and account, as another program sees
// them.
int itemCount(const QString& service, const QUuid& id)
{
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    const QByteArray serviceText = service.toUtf8();
    const QByteArray account = KeychainConnectorSecrets::account(id).toUtf8();
    g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>(serviceText.constData()));
    g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>(account.constData()));
    GError* error = nullptr;
    GList* items = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(attributes);
    const int count = int(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    if (error)
        g_error_free(error);
    return count;
}

class KeychainConnectorSecretsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString problem = PrivateKeyring::problem(); !problem.isEmpty())
            GTEST_SKIP() << "No keyring to test against: " << problem.toStdString();
    }

    QByteArray raw(const QUuid& id)
    {
        return runAsync(keyring.lookup(service, KeychainConnectorSecrets::account(id)), 10s).secret.value_or(QByteArray());
    }

    const QString service = QStringLiteral("org.velkin.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".connector");
    const QUuid id = QUuid::createUuid();
    SecretServiceQueue keyring;
};

TEST_F(KeychainConnectorSecretsTest, OneItemPerConnectorHoldsItsSecretsJSON)
{
    KeychainConnectorSecrets secrets(service);
    EXPECT_EQ(runAsync(secrets.read(id), 10s), ConnectorSecretValues {});

    const ConnectorSecretValues environment { .environment = { { QStringLiteral("TOKEN"), QStringLiteral("t") } } };
    runAsync(secrets.write(environment, id), 10s);
    const JSONValue stored = JSONText::read(raw(id));
    EXPECT_EQ(stored, JSONText::read(R"({"environment":{"TOKEN":"t"}})"));

    // Written twice, one item holds the second value; another instance,
    // with nothing kept in memory, reads it from the keyring.
    const ConnectorSecretValues key { .apiKey = QStringLiteral("key") };
    runAsync(secrets.write(key, id), 10s);
    EXPECT_EQ(itemCount(service, id), 1);
    EXPECT_EQ(runAsync(KeychainConnectorSecrets(service).read(id), 10s), key);

    // The empty value leaves no item.
    runAsync(secrets.write({}, id), 10s);
    EXPECT_EQ(itemCount(service, id), 0);
    EXPECT_EQ(runAsync(secrets.read(id), 10s), ConnectorSecretValues {});
}

TEST_F(KeychainConnectorSecretsTest, ReadsComeFromMemoryUntilTheConnectorIsRemoved)
{
    KeychainConnectorSecrets secrets(service);
    EXPECT_EQ(runAsync(secrets.read(id), 10s), ConnectorSecretValues {});
    // Another program adds an item: the empty value read before still counts.
    runAsync(keyring.store(service, KeychainConnectorSecrets::account(id), service, R"({"apiKey":"k","environment":{}})"), 10s);
    EXPECT_EQ(runAsync(secrets.read(id), 10s), ConnectorSecretValues {});

    runAsync(secrets.remove(id), 10s);
    EXPECT_EQ(itemCount(service, id), 0);
    runAsync(keyring.store(service, KeychainConnectorSecrets::account(id), service, R"({"apiKey":"k","environment":{}})"), 10s);
    EXPECT_EQ(runAsync(secrets.read(id), 10s), ConnectorSecretValues { .apiKey = QStringLiteral("k") }) << "asked again";

    // An item without "environment" is unreadable: no secrets.
    const QUuid other = QUuid::createUuid();
    runAsync(keyring.store(service, KeychainConnectorSecrets::account(other), service, R"({"apiKey":"k"})"), 10s);
    EXPECT_EQ(runAsync(secrets.read(other), 10s), ConnectorSecretValues {});
}

// A read that was waiting for the keyring when a write came gives the
// written value, not what the keyring held before.
TEST_F(KeychainConnectorSecretsTest, AWriteCountsForTheReadsAlreadyUnderWay)
{
    runAsync(keyring.store(service, KeychainConnectorSecrets::account(id), service, R"({"apiKey":"old","environment":{}})"), 10s);
    KeychainConnectorSecrets secrets(service);
    auto reading = secrets.read(id);
    auto writing = secrets.write({ .apiKey = QStringLiteral("new") }, id);
    EXPECT_EQ(runAsync(std::move(reading), 10s), ConnectorSecretValues { .apiKey = QStringLiteral("new") });
    runAsync(std::move(writing), 10s);
    EXPECT_EQ(runAsync(secrets.read(id), 10s), ConnectorSecretValues { .apiKey = QStringLiteral("new") });
}

} // namespace
} // namespace velkin
