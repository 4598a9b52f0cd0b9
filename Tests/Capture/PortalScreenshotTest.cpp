#include "Capture/PortalScreenCapture.h"

#include "CaptureTestWindows.h"

#include "Core/Contracts/ScreenUnseen.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/X11TestProgram.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A desktop portal that offers screenshots and no screen cast, as its
// documented interface (org.freedesktop.portal.Screenshot) has them: each
// request answered by its Response signal with the file it wrote, a
// picture of the whole desktop.
class ScreenshotPortalStandIn final : public QDBusVirtualObject {
public:
    ScreenshotPortalStandIn(QDBusConnection bus, uint response, QImage desktop, QString folder)
        : m_bus(std::move(bus))
        , m_response(response)
        , m_desktop(std::move(desktop))
        , m_folder(std::move(folder))
    {
        // The object comes before the name, so a caller that finds the service finds its object
        // too. The bus does not own the object, hence the unregistering in the destructor.
        m_bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), this);
        m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~ScreenshotPortalStandIn() override
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        // A property read names the interface first. Screenshot's answer is 2 whatever the
        // property; the error for other interfaces is how this desktop comes to lack a screen
        // cast.
        if (message.member() == u"Get") {
            if (message.arguments().value(0).toString() == u"org.freedesktop.portal.Screenshot")
                m_bus.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(2)))));
            else
                m_bus.send(message.createErrorReply(QDBusError::UnknownInterface, QStringLiteral("No such interface")));
            return true;
        }
        if (message.member() != u"Screenshot")
            return false;
        const QString token = qdbus_cast<QVariantMap>(message.arguments().value(1)).value(QStringLiteral("handle_token")).toString();
        // A sender :1.42 with the token abc gets a path ending in request/1_42/abc, which a caller
        // can work out before it calls.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        m_bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        const QString file = QStringLiteral("%1/Screenshot-%2.png").arg(m_folder).arg(++written);
        // Saved before the signal goes out, so the file is there when its uri arrives; a refused
        // request (response 1) writes one as well.
        m_desktop.save(file);
        // Sent to the caller alone, and after the reply that hands over the request's path.
        QDBusMessage response = QDBusMessage::createTargetedSignal(
            message.service(), request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        response << m_response << QVariantMap { { QStringLiteral("uri"), QUrl::fromLocalFile(file).toString() } };
        m_bus.send(response);
        return true;
    }

    int written = 0;

private:
    QDBusConnection m_bus;
    uint m_response;
    QImage m_desktop;
    QString m_folder;
};

class PortalScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!X11TestProgram::server())
            GTEST_SKIP() << X11TestProgram::skipReason();
        ASSERT_TRUE(runUntil([] { return QGuiApplication::screens().size() == 2; }));
    }

    // The desktop of the two screens: "left" (1512 x 982) red, "right"
    // (1080 x 1920) blue, in the desktop's layout.
    static QImage twoColours()
    {
        // 1512 + 1080 makes the width of 2592, and the taller screen gives 1920. The area below
        // the left screen belongs to neither and stays black.
        QImage desktop(2592, 1920, QImage::Format_RGB32);
        desktop.fill(Qt::black);
        QPainter painter(&desktop);
        painter.fillRect(QRect(0, 0, 1512, 982), QColor(0xc0, 0x20, 0x20));
        painter.fillRect(QRect(1512, 0, 1080, 1920), QColor(0x20, 0x40, 0xc0));
        return desktop;
    }

    // A capture through a portal that answers `response` with `desktop`.
    QCoro::Task<QList<DisplayCapture>> capture(uint response, QImage desktop)
    {
        portal.reset();
        portal = std::make_unique<ScreenshotPortalStandIn>(
            connection(QStringLiteral("portal")), response,
            std::move(desktop), folder.path());
        capturing = std::make_unique<PortalScreenCapture>(PortalScreenCapture::Dependencies {
            .sleeper = sleeper,
            .clock = clock,
            .bus = connection(QStringLiteral("velkin")),
            .restoreToken = [] { return std::nullopt; },
            .keepRestoreToken = [](std::optional<QString>) { },
        }, PortalScreenCapture::Config { .frameLimit = 300ms });
        // This is not a coroutine itself, so the set-up is complete when it returns. The task
        // works on a member, which must outlive it.
        return capturing->captureAllDisplays();
    }

    // Runs after a skipped SetUp too, when both pointers are still null.
    void TearDown() override
    {
        capturing.reset();
        portal.reset();
        for (const QString& name : std::as_const(connections))
            QDBusConnection::disconnectFromBus(name);
    }

    // A connection of its own to this test's bus: Qt keeps a named one, to
    // an earlier test's bus too.
    QDBusConnection connection(const QString& role)
    {
        connections.append(role + QUuid::createUuid().toString(QUuid::Id128));
        return QDBusConnection::connectToBus(QString::fromLatin1(bus.address()), connections.last());
    }

    // Declared first and so destroyed last, after the members that talk over it.
    SessionBus bus;
    QStringList connections;
    QTemporaryDir folder;
    SystemSleeper sleeper;
    SystemClock clock;
    std::unique_ptr<ScreenshotPortalStandIn> portal;
    std::unique_ptr<PortalScreenCapture> capturing;
};

// Where the desktop offers no screen cast, its screenshot is cut into the
// screens at their places (without our window, which the desktop drew
// without), and the file the portal wrote for it does not stay.
TEST_F(PortalScreenshotTest, WithoutAScreenCastTheScreenshotIsCutIntoTheScreensAndItsFileRemoved)
{
    OwnWindow own({ 100, 100, 300, 300 });
    ASSERT_TRUE(runUntil([&] { return own.isExposed(); }));
    const QList<DisplayCapture> captures = runAsync(capture(0, twoColours()), 10s);
    ASSERT_EQ(captures.size(), 2);
    for (const DisplayCapture& each : captures) {
        const QImage picture = QImage::fromData(each.image.jpegData, "JPEG");
        const QColor colour = each.displayFrame.width() == 1512 ? QColor(0xc0, 0x20, 0x20) : QColor(0x20, 0x40, 0xc0);
        for (const QPoint at : { QPoint(2, 2), picture.rect().center(), picture.rect().bottomRight() - QPoint(2, 2) }) {
            const QColor seen = picture.pixelColor(at);
            // The limit of 24 allows for JPEG loss. Swapped screens would differ by 160 + 160, and
            // a left screen cut too tall would end in black, 192 + 32 off.
            EXPECT_LE(std::abs(seen.red() - colour.red()) + std::abs(seen.blue() - colour.blue()), 24)
                << each.displayFrame.width() << " at " << at.x() << "," << at.y();
        }
    }
    EXPECT_EQ(portal->written, 1);
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the portal's file stayed";
}

// A refused screenshot, and one that shows nothing but black, are no
// picture of the screen.
TEST_F(PortalScreenshotTest, ARefusedOrBlackScreenshotIsNoPictureOfTheScreen)
{
    // As large as the coloured desktop, so that only its blackness can rule it out.
    QImage black(2592, 1920, QImage::Format_RGB32);
    black.fill(Qt::black);
    // The refused case carries a coloured picture, so the response code alone decides it. The 300
    // ms in the second text is the frameLimit that capture() sets.
    const struct {
        uint response;
        QImage desktop;
        const char* why;
    } cases[] = {
        { 1, twoColours(), "the desktop portal gave no screenshot: the desktop portal refused Screenshot (cancelled)" },
        { 0, black, "the desktop portal gave no readable picture of the screens within 300 ms (none, or black)" },
    };
    for (const auto& example : cases) {
        const ScreenUnseen unseen = runAsyncError<ScreenUnseen>(capture(example.response, example.desktop), 10s);
        EXPECT_EQ(unseen.message().toStdString(), example.why);
    }
}

} // namespace
} // namespace velkin
