#include "Input/PortalGlobalShortcuts.h"

#include "TestSupport/GlobalShortcutsPortalStandIn.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SessionBus.h"

#include <QDBusMessage>
#include <QDBusObjectPath>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Offer = GlobalShortcutsPortalStandIn::Offer;

// The client on a connection of its own to a private bus, the portal's
// stand-in on another, as a desktop's portal is another process.
class PortalGlobalShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override { ensureCoreApplication(); }

    void TearDown() override
    {
        // The objects go before the connections they use. Closing by name matters because
        // connectToBus hands back an existing connection when its name is taken, and one test runs
        // this teardown between its examples. A name that was not opened is ignored.
        portal.reset();
        shortcuts.reset();
        for (const QString& name : { QStringLiteral("client"), QStringLiteral("portal"), QStringLiteral("other") })
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection connect(const QString& name)
    {
        return QDBusConnection::connectToBus(QString::fromUtf8(bus.address()), name);
    }

    void start(Offer offer)
    {
        // The portal comes first, so that it is on the bus before the client calls it. Only
        // pushToTalk is given a trigger.
        portal = std::make_unique<GlobalShortcutsPortalStandIn>(connect(QStringLiteral("portal")), offer);
        portal->setTrigger(QStringLiteral("pushToTalk"), QStringLiteral("Meta+Space"));
        shortcuts = std::make_unique<PortalGlobalShortcuts>(connect(QStringLiteral("client")), PortalGlobalShortcuts::Config {});
        // Connected before bind(), so that no answer can arrive unrecorded.
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::bound, [this](const QList<PortalShortcut>& list) { bound = list; });
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::unavailable, [this](const QString& why) { reason = why; });
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::activated, [this](const QString& id) { edges.append(u'+' + id); });
        QObject::connect(shortcuts.get(), &PortalGlobalShortcuts::deactivated, [this](const QString& id) { edges.append(u'-' + id); });
        shortcuts->bind({ { QStringLiteral("pushToTalk"), { { QStringLiteral("description"), QStringLiteral("Push to talk") } } },
            { QStringLiteral("openHome"), { { QStringLiteral("description"), QStringLiteral("Open Home") } } } });
    }

    // Declared first and so destroyed last, after the objects that talk over it.
    SessionBus bus;
    std::unique_ptr<GlobalShortcutsPortalStandIn> portal;
    std::unique_ptr<PortalGlobalShortcuts> shortcuts;
    // Unset until the client reports success, which keeps "no answer yet" apart from an empty
    // list.
    std::optional<QList<PortalShortcut>> bound;
    QString reason;
    QStringList edges;
};

TEST_F(PortalGlobalShortcutsTest, TheShortcutsAreBoundInASessionAndTheirPressesAndReleasesComeFromIt)
{
    start(Offer::Granting);
    // Either outcome ends the wait, so a refusal fails with its reason and not by running out of
    // time.
    ASSERT_TRUE(runUntil([this] { return bound || !reason.isEmpty(); }));
    ASSERT_TRUE(bound) << reason.toStdString();
    EXPECT_EQ(portal->bound(), (QList<QPair<QString, QString>> { { QStringLiteral("pushToTalk"), QStringLiteral("Push to talk") },
                                   { QStringLiteral("openHome"), QStringLiteral("Open Home") } }));
    ASSERT_EQ(bound->size(), 2);
    EXPECT_EQ(bound->at(0).id, QStringLiteral("pushToTalk"));
    EXPECT_EQ(bound->at(0).details.value(QStringLiteral("trigger_description")).toString(), QStringLiteral("Meta+Space"));

    // Another program's signal for the same session is not the desktop's.
    QDBusConnection other = connect(QStringLiteral("other"));
    QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
    // The session path is the real one and openHome is a bound shortcut, so only the sender gives
    // this signal away. If the client took it, edges would start with +openHome.
    forged << QVariant::fromValue(QDBusObjectPath(portal->session())) << QStringLiteral("openHome")
           << qulonglong(0) << QVariantMap();
    other.send(forged);
    // The bus has routed it once it answers the next call: it comes first.
    other.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));

    // A held key's repeats, which KDE Plasma sends as presses, are one press.
    portal->press(QStringLiteral("pushToTalk"));
    portal->press(QStringLiteral("pushToTalk"));
    portal->release(QStringLiteral("pushToTalk"));
    portal->press(QStringLiteral("openHome"));
    // Five signals leave four edges, as the repeated press is dropped. This press counts because a
    // release came before it, even though openHome is still held.
    portal->press(QStringLiteral("pushToTalk"));
    ASSERT_TRUE(runUntil([this] { return edges.size() >= 4; }));
    EXPECT_EQ(edges, (QStringList { QStringLiteral("+pushToTalk"), QStringLiteral("-pushToTalk"), QStringLiteral("+openHome"),
                         QStringLiteral("+pushToTalk") }));
    EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
}

TEST_F(PortalGlobalShortcutsTest, WithoutTheInterfaceOrWhenTheUserClosesTheDialogItSaysWhy)
{
    const struct {
        Offer offer;
        const char* reason;
    } examples[] = {
        { Offer::Absent, "the desktop portal offers no global shortcuts" },
        { Offer::Cancelling, "the desktop portal refused BindShortcuts (cancelled)" },
    };
    for (const auto& example : examples) {
        SCOPED_TRACE(example.reason);
        TearDown();
        // The teardown leaves these two fields alone, and a reason left from the previous example
        // would end the next wait at once.
        bound.reset();
        reason.clear();
        start(example.offer);
        ASSERT_TRUE(runUntil([this] { return bound || !reason.isEmpty(); }));
        EXPECT_FALSE(bound);
        // Only the start is compared, which leaves the client free to add detail after it.
        EXPECT_TRUE(reason.startsWith(QString::fromLatin1(example.reason))) << reason.toStdString();
    }
}

} // namespace
} // namespace velkin
