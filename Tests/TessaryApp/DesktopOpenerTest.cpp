/*
 * Checks DesktopOpener with a lambda in place of the desktop, so each link it hands over lands in
 * `handed`, and with a message bus that the fixture makes for each test. What open() does is read
 * from its answer and from that list. What reveal() does shows only later, through the bus, so the
 * tests wait for it with runUntil. The bus has no file manager until a test registers one.
 */
#include "TessaryApp/DesktopOpener.h"

#include "TestSupport/RunAsync.h"
#include "TestSupport/SessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A file manager on the bus that writes down what it was asked to show.
class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;

public Q_SLOTS:
    // A D-Bus call finds this slot by its name and its parameter types, a string list and a
    // string, so the second one has to stay although it is unused.
    void ShowItems(const QStringList& uris, const QString&) { shown += uris; }
};

class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        try {
            bus = std::make_unique<SessionBus>();
        } catch (const TestEnvironmentError& error) {
            // The skip leaves SetUp at once with `opener` still null. The test body does not run
            // then, but TearDown does, so it has to cope with a null opener and with names that
            // were never connected.
            GTEST_SKIP() << error.what();
        }
        opener = std::make_unique<DesktopOpener>(DesktopOpener::Dependencies {
            [this](const QUrl& url) {
                // `takes` is read at each call, so a test can change the desktop's answer after
                // the opener is made.
                handed.append(url);
                return takes;
            },
            QDBusConnection::connectToBus(QString::fromUtf8(bus->address()), QStringLiteral("opener")) });
    }

    void TearDown() override
    {
        // The opener goes before the connection it was given. Connection names are shared by the
        // whole process: one left connected would be returned to the next test by connectToBus,
        // still tied to this test's bus.
        opener.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("opener"));
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    }

    QTemporaryDir folder;
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<DesktopOpener> opener;
    QList<QUrl> handed;
    bool takes = true;
};

TEST_F(DesktopOpenerTest, OpeningHandsTheLinkToTheDesktopAndSaysWhetherItWasTaken)
{
    const QUrl page(QStringLiteral("https://example.com/a"));
    EXPECT_TRUE(opener->open(page));
    takes = false;
    EXPECT_FALSE(opener->open(page));
    EXPECT_EQ(handed, (QList { page, page }));
}

// A file of a kind nothing opens is told of instead of being handed over;
// a file something opens, a folder and a page are handed over unasked.
TEST_F(DesktopOpenerTest, AFileNothingOpensIsToldOfAndNeverHandedOver)
{
    QList<QString> told;
    // This opener replaces the one from SetUp and gets the same connection, since the name
    // "opener" is already connected. Its third dependency returns a kind for a file that nothing
    // opens and nullopt for one to hand over.
    opener = std::make_unique<DesktopOpener>(DesktopOpener::Dependencies {
        [this](const QUrl& url) {
            handed.append(url);
            return true;
        },
        QDBusConnection::connectToBus(QString::fromUtf8(bus->address()), QStringLiteral("opener")),
        [](const QString& path) {
            return path.endsWith(u".pdf") ? std::optional(QStringLiteral("PDF document")) : std::nullopt;
        },
        [&told](const QUrl& file, const QString& kind) { told.append(file.fileName() + QStringLiteral(": ") + kind); } });
    const auto file = [&](const QString& name) {
        QFile made(folder.filePath(name));
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        return QUrl::fromLocalFile(made.fileName());
    };
    const QUrl pdf = file(QStringLiteral("report.pdf"));
    EXPECT_FALSE(opener->open(pdf));
    EXPECT_EQ(told, QList<QString> { QStringLiteral("report.pdf: PDF document") });
    EXPECT_TRUE(handed.isEmpty());

    // The page also ends in ".pdf", for which the lambda would return a kind, so it is handed over
    // only if a web address is not treated as a file.
    const QList<QUrl> taken { file(QStringLiteral("notes.md")), QUrl::fromLocalFile(folder.path()),
        QUrl(QStringLiteral("https://example.com/report.pdf")) };
    for (const QUrl& url : taken)
        EXPECT_TRUE(opener->open(url)) << url.toString().toStdString();
    EXPECT_EQ(handed, taken);
    EXPECT_EQ(told.size(), 1);
}

TEST_F(DesktopOpenerTest, TheFileManagerShowsTheFileAndWithoutOneItsFolderOpens)
{
    // The file is never made. The space in its name lets the later check see the encoding, as
    // "report%20one.pdf".
    const QUrl file = QUrl::fromLocalFile(folder.filePath(QStringLiteral("report one.pdf")));
    opener->reveal(file);
    ASSERT_TRUE(runUntil([this] { return !handed.isEmpty(); }));
    EXPECT_EQ(handed, QList { QUrl::fromLocalFile(folder.path()) });

    handed.clear();
    FileManager manager;
    QDBusConnection own = QDBusConnection::connectToBus(QString::fromUtf8(bus->address()), QStringLiteral("file-manager"));
    // The object is registered before the service name, so that whoever sees the name on the bus
    // can already call the object.
    ASSERT_TRUE(own.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
        QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(own.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    opener->reveal(file);
    ASSERT_TRUE(runUntil([&manager] { return !manager.shown.isEmpty(); }));
    EXPECT_EQ(manager.shown, QStringList { file.toString(QUrl::FullyEncoded) });
    // That nothing happens cannot be waited for, so a folder opened by mistake gets 200 ms to show
    // up in `handed`.
    QTest::qWait(200);
    EXPECT_TRUE(handed.isEmpty()) << "the folder opens only when no file manager answers";
}

} // namespace
} // namespace velkin

#include "DesktopOpenerTest.moc"
