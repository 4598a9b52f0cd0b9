/*
 * Runs the token store against a real Secret Service on a private session bus. The suite starts
 * one dbus-daemon and one gnome-keyring-daemon before its first test and shares them through
 * static members; a failed start is kept as text and makes each test skip instead of fail. Tests
 * stay apart by using service names made from fresh UUIDs, not by emptying the keyring. The usual
 * path is to load a store, save or clear, wait for written(), and then let a newly made store read
 * the keyring, because the writing store answers token() from its own memory.
 */
#include "Platform/KeychainSessionStore.h"

#include "TestSupport/RunAsync.h"
#include "TestSupport/StartedTask.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <libsecret/secret.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using velkin::KeychainSessionStore;

namespace {

// A private session bus with a throw-away keyring (gnome-keyring-daemon,
// unlocked with a test-only password), so that these tests never touch the
// user's own keyring. Its folders live in a scratch directory; both daemons
// are stopped when the suite ends.
class TestKeyring {
public:
    // Empty when it runs; otherwise why it could not start.
    QString start()
    {
        // findExecutable() gives an empty string for a program that is not on the PATH, so a
        // missing daemon turns into a reason to skip.
        const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (bus.isEmpty() || keyring.isEmpty())
            return QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed (scripts/install-deps installs them)");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Each variable gets a scratch folder of the same name, HOME for instance becoming "HOME"
        // inside m_scratch. Only the daemons see these values; the test process keeps its own.
        for (const char* folder : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
            const QString path = m_scratch.filePath(QString::fromUtf8(folder));
            QDir().mkpath(path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment.insert(QString::fromUtf8(folder), path);
        }
        m_bus.setProcessEnvironment(environment);
        // Without forking, the daemon stays the direct child of m_bus, so the destructor can stop
        // it. The address goes to file descriptor 1, standard output, where readLine() below picks
        // it up.
        m_bus.start(bus, { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        if (!m_bus.waitForReadyRead(5000))
            return QStringLiteral("the private session bus did not start");
        const QByteArray address = m_bus.readLine().trimmed();
        // Before anything in this process talks to a session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // The copy of the environment was taken before qputenv(), so the keyring daemon would not
        // learn the private address without this.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));

        m_keyring.setProcessEnvironment(environment);
        m_keyring.start(keyring, { QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets") });
        if (!m_keyring.waitForStarted(5000))
            return QStringLiteral("gnome-keyring-daemon did not start");
        // With --unlock the daemon reads the password from its standard input up to the end of the
        // stream, so closing the channel is what lets it go on.
        m_keyring.write("test-only-password");
        m_keyring.waitForBytesWritten(5000);
        m_keyring.closeWriteChannel();

        QDBusConnection connection = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("keyring-probe"));
        QDeadlineTimer deadline(5000);
        // A started process is not yet a service on the bus. The name is polled every 20 ms until
        // it appears, the daemon exits or five seconds have passed; the daemon's own error output
        // then explains a failure.
        while (!connection.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value()) {
            if (deadline.hasExpired() || m_keyring.state() == QProcess::NotRunning)
                return QStringLiteral("gnome-keyring-daemon did not come up on the private session bus: ")
                    + QString::fromLocal8Bit(m_keyring.readAllStandardError()).trimmed();
            QThread::msleep(20);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("keyring-probe"));
        return {};
    }

    ~TestKeyring()
    {
        // The keyring library's shared session connection raises SIGTERM in
        // this process when its bus goes away, which would end the tests
        // that run after this suite in the same process.
        GDBusConnection* shared
            = m_bus.state() == QProcess::Running ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr) : nullptr;
        // g_bus_get_sync() returns the process-wide connection with a reference for the caller.
        // The flag stays set on the shared object after that reference is given back. With no bus
        // running there is nothing to connect to, hence the null.
        if (shared) {
            g_dbus_connection_set_exit_on_close(shared, FALSE);
            g_object_unref(shared);
        }
        // The keyring goes first, while the bus it talks on is still there. Each daemon has three
        // seconds to leave by itself before it is killed, and the last wait collects the killed
        // process.
        for (QProcess* process : { &m_keyring, &m_bus }) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }

private:
    // Declared first and so destroyed last: the folders are removed only after both processes are
    // gone.
    QTemporaryDir m_scratch;
    QProcess m_bus;
    QProcess m_keyring;
};

class KeychainSessionStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        velkin::ensureCoreApplication();
        s_keyring = new TestKeyring;
        // Googletest makes a new fixture object for each test, so the outcome is kept in a static
        // for every SetUp() to look at.
        s_problem = s_keyring->start();
    }

    static void TearDownTestSuite()
    {
        delete s_keyring;
        s_keyring = nullptr;
    }

    void SetUp() override
    {
        // A skip in SetUp() also keeps the test body from running.
        if (!s_problem.isEmpty())
            GTEST_SKIP() << "No Secret Service to test against: " << s_problem.toStdString();
    }

    static QString newService() { return QStringLiteral("org.velkin.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

    // Writes an item as another program (or an older version) would have.
    static void storeRaw(const QString& service, const QByteArray& bytes, const char* contentType)
    {
        GError* error = nullptr;
        // Written through libsecret directly, because save() takes a QString and offers no way to
        // choose raw bytes or a content type.
        SecretValue* value = secret_value_new(bytes.constData(), bytes.size(), contentType);
        GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
        const QByteArray serviceText = service.toUtf8();
        // The table was made without free functions and only borrows its strings, so serviceText
        // has to live until the store call has returned.
        g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>(serviceText.constData()));
        g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>("default"));
        // The entry with the null name ends the attribute list. The schema name is that of a
        // foreign program, while the attributes are the ones a lookup by service and account
        // needs.
        static const SecretSchema schema = { "other.program", SECRET_SCHEMA_NONE,
                                             { { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
                                               { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
                                               { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING } },
                                             0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
        // A null service means libsecret's default one, reached over the session bus address that
        // start() put into the environment.
        secret_service_store_sync(nullptr, &schema, attributes, SECRET_COLLECTION_DEFAULT, "raw", value, nullptr, &error);
        g_hash_table_unref(attributes);
        secret_value_unref(value);
        // Checked after the cleanup, since a failing ASSERT returns from this helper at once. It
        // does not end the calling test.
        ASSERT_EQ(error, nullptr);
    }

    // A store as the application makes it, its keyring read.
    std::unique_ptr<KeychainSessionStore> loaded(const QString& service, const QString& owner = QStringLiteral("default"))
    {
        auto store = std::make_unique<KeychainSessionStore>(service, owner);
        // EXPECT and not ASSERT: the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(velkin::runAsync(store->load()));
        return store;
    }

    // What a store made now finds in the keyring.
    std::optional<QString> stored(const QString& service, const QString& owner = QStringLiteral("default"))
    {
        // The store is a new one, so its answer comes from the keyring and not from the memory of
        // the store that wrote.
        return loaded(service, owner)->token();
    }

    // Has to match the account written by storeRaw() and the default owner of loaded(), or the
    // tests would look at different items.
    const QString account = QStringLiteral("default");

    static inline TestKeyring* s_keyring = nullptr;
    static inline QString s_problem;
};

} // namespace

TEST_F(KeychainSessionStoreTest, SavesReadsAndClearsTheToken)
{
    const QString service = newService();
    KeychainSessionStore store(service, account);
    // An empty keyring is still a successful read: load() gives true and the token is simply
    // absent.
    EXPECT_TRUE(velkin::runAsync(store.load()));
    EXPECT_EQ(store.token(), std::nullopt);

    // The non-ASCII letters show that the text survives the way into the keyring and back.
    store.save(QStringLiteral("tok-1 ünïcode"));
    EXPECT_EQ(store.token(), QStringLiteral("tok-1 ünïcode")) << "at once, before the keyring has it";
    velkin::runAsync(store.written());
    EXPECT_EQ(stored(service), QStringLiteral("tok-1 ünïcode")) << "kept in the keyring";

    store.save(QStringLiteral("tok-2"));
    velkin::runAsync(store.written());
    EXPECT_EQ(stored(service), QStringLiteral("tok-2")) << "replaced, not added";

    store.clear();
    EXPECT_EQ(store.token(), std::nullopt);
    velkin::runAsync(store.written());
    EXPECT_EQ(stored(service), std::nullopt);
    EXPECT_EQ(stored(service, QStringLiteral("other")), std::nullopt);
}

TEST_F(KeychainSessionStoreTest, TheKeyringIsReadOnceAndTheCacheFollowsWrites)
{
    const QString service = newService();
    KeychainSessionStore early(service, account);
    EXPECT_EQ(early.token(), std::nullopt) << "nothing before the keyring is read";
    velkin::runAsync(early.load());

    KeychainSessionStore elsewhere(service, account);
    elsewhere.save(QStringLiteral("from elsewhere"));
    velkin::runAsync(elsewhere.written());
    // A second load() on the same store does not read the keyring again: the item is there by now,
    // yet early keeps its first answer, no token.
    velkin::runAsync(early.load());
    EXPECT_EQ(early.token(), std::nullopt) << "not seen until the store is made again";
    EXPECT_EQ(stored(service), QStringLiteral("from elsewhere"));

    // A save made while the keyring is still being read wins over the read;
    // writes made in a row reach the keyring as the last one asked.
    KeychainSessionStore racing(service, account);
    // Starts the read without waiting for it, so that the writes below fall between the question
    // and the answer. The keyring holds "from elsewhere" at this point, which is what token()
    // would show if the read won.
    velkin::StartedTask<bool> reading(racing.load());
    racing.save(QStringLiteral("first"));
    racing.clear();
    racing.save(QStringLiteral("mine"));
    EXPECT_TRUE(velkin::runAsync(racing.load()));
    EXPECT_EQ(racing.token(), QStringLiteral("mine"));
    velkin::runAsync(racing.written());
    EXPECT_EQ(stored(service), QStringLiteral("mine"));

    std::vector<std::jthread> readers;
    std::atomic<int> matches = 0;
    for (int i = 0; i < 8; ++i)
        readers.emplace_back([&] { matches += racing.token() == QStringLiteral("mine"); });
    // Destroying a jthread joins it, so all eight additions have happened before the count is
    // compared.
    readers.clear();
    EXPECT_EQ(matches, 8) << "readers on any thread see the whole token";
}

// The application asks for the token and then starts up synchronously for
// longer than it waits for the keyring: the answer, which only the event
// loop can hear, still counts.
TEST_F(KeychainSessionStoreTest, TheWaitStartsOnceTheEventLoopCanHearTheAnswer)
{
    using namespace std::chrono_literals;
    const QString service = newService();
    auto writer = loaded(service);
    writer->save(QStringLiteral("tok-1"));
    velkin::runAsync(writer->written());

    // The limit of 3 s is shorter than the 4 s sleep below. Were the time counted from the call of
    // load(), it would be used up before the event loop ran again.
    KeychainSessionStore store(service, account, { 3000ms });
    velkin::StartedTask<bool> loading(store.load());
    // Blocks this thread without running its event loop, unlike QTest::qWait().
    QThread::sleep(4);
    velkin::runUntil([&loading] { return loading.isDone(); }, 10s);
    // Ends the test here if the task is unfinished, because result() is read next.
    ASSERT_TRUE(loading.isDone());
    EXPECT_TRUE(loading.result()) << "the keyring answered in time";
    EXPECT_EQ(store.token(), QStringLiteral("tok-1"));
}

TEST_F(KeychainSessionStoreTest, AnOlderItemIsAdoptedOnlyWhenThisOneHoldsNoToken)
{
    const QString older = newService();
    const QString current = newService();
    auto writer = loaded(older);
    writer->save(QStringLiteral("old token"));
    velkin::runAsync(writer->written());

    KeychainSessionStore adopting(current, account);
    // No load() comes before this call, and the token is there once the task is done.
    velkin::runAsync(adopting.adoptLegacy(older));
    EXPECT_EQ(adopting.token(), QStringLiteral("old token"));
    velkin::runAsync(adopting.written());
    EXPECT_EQ(stored(current), QStringLiteral("old token"));
    EXPECT_EQ(stored(older), QStringLiteral("old token")) << "left in place";

    // Now the two items differ: the older one says "another" and the current one "old token". The
    // second adoption has to leave the current one alone.
    writer->save(QStringLiteral("another"));
    velkin::runAsync(writer->written());
    KeychainSessionStore holding(current, account);
    velkin::runAsync(holding.adoptLegacy(older));
    EXPECT_EQ(holding.token(), QStringLiteral("old token"));
}

TEST_F(KeychainSessionStoreTest, EmptyOrNonTextOlderTokensAreNotAdopted)
{
    // An empty token, bytes marked as binary, and bytes marked as text that are not valid UTF-8.
    // The lengths are given because a zero byte would otherwise end the data early.
    const std::pair<QByteArray, const char*> olderItems[] = {
        { QByteArray(), "text/plain" },
        { QByteArray("\xff\xfe\x00\x01", 4), "application/octet-stream" },
        { QByteArray("\xc3\x28", 2), "text/plain" },
    };
    for (const auto& [bytes, type] : olderItems) {
        const QString older = newService();
        storeRaw(older, bytes, type);
        // A new service name each round, so the store has no token of its own that could hide an
        // adoption.
        KeychainSessionStore store(newService(), account);
        velkin::runAsync(store.adoptLegacy(older));
        EXPECT_EQ(store.token(), std::nullopt) << type;
    }
}
