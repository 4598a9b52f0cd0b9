#include "VelkinProgramTest.h"

#include "TestSupport/ScreenSharingPortal.h"

#include <QJsonValue>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program in a GNOME Wayland session whose desktop shares the screen:
// mutter with Xwayland, PipeWire, and the desktop portal whose dialog the
// test answers over the accessibility bus. On the screen, a native Wayland
// window over all of it in red and an X window in blue at a known place:
// nothing else but the program's own windows.
class VelkinPortalCaptureTest : public VelkinWaylandDesktopTest {
protected:
    static constexpr QRgb nativeRed = 0xc02020;
    static constexpr QRgb xBlue = 0x2040c0;

    void SetUp() override
    {
        VelkinWaylandDesktopTest::SetUp();
        if (IsSkipped())
            return;
        try {
            sharing = std::make_unique<ScreenSharingPortal>(environment);
            showWindows();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        server->answer("POST", QStringLiteral("/v1/chat"), { .silent = true });
    }

    // foot, a native terminal, in full screen with every colour red; and
    // xmessage, an X program, in blue over it, in the lower right.
    void showWindows()
    {
        const QString ready = scratch.filePath(QStringLiteral("native-ready"));
        const QString red = QString::number(nativeRed, 16);
        redNative = std::make_unique<TestProcess>(QStringLiteral("foot"),
            QStringList { QStringLiteral("--config=/dev/null"), QStringLiteral("--fullscreen"),
                QStringLiteral("--override=colors.background=") + red, QStringLiteral("--override=colors.foreground=") + red,
                QStringLiteral("--override=cursor.color=") + red + u' ' + red, QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("touch '%1'; exec sleep infinity").arg(ready) },
            environment);
        if (!waitUntil([&] { return QFile::exists(ready); }, 20s))
            throw TestEnvironmentError("foot did not start: " + redNative->errorOutput().toStdString());
        const QString blue = QStringLiteral("#") + QString::number(xBlue, 16);
        blueX = std::make_unique<TestProcess>(QStringLiteral("xmessage"),
            QStringList { QStringLiteral("-title"), QStringLiteral("Blue X"), QStringLiteral("-bg"), blue,
                QStringLiteral("-fg"), blue, QStringLiteral("-geometry"), QStringLiteral("400x250+820+420"),
                QStringLiteral("Blue") },
            environment);
        if (!waitUntil([&] { return !XWindows::shown(desktop(), QStringLiteral("Blue X")).isEmpty(); }, 20s))
            throw TestEnvironmentError("xmessage showed no window: " + blueX->errorOutput().toStdString());
        // Where the X server has it, inside the frame mutter gave it
        // (xdotool's geometry counts the frame's offset twice under it).
        const QByteArray info = desktop().run(QStringLiteral("xwininfo"),
            { QStringLiteral("-id"), XWindows::shown(desktop(), QStringLiteral("Blue X")).value(0) });
        const auto value = [&info](const char* name) {
            return QRegularExpression(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)"))
                .match(QString::fromLatin1(info))
                .captured(1)
                .toInt();
        };
        blueFrame = QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
    }

    // The first screenshot a chat carries; null without one.
    static QImage pictureOf(const ReceivedRequest& chat)
    {
        const QRegularExpression jpeg(QStringLiteral("data:image/jpeg;base64,([A-Za-z0-9+/=]+)"));
        return QImage::fromData(
            QByteArray::fromBase64(jpeg.match(QString::fromLatin1(chat.body)).captured(1).toLatin1()), "JPEG");
    }

    static bool near(QRgb pixel, QRgb colour)
    {
        return std::abs(qRed(pixel) - qRed(colour)) <= 24 && std::abs(qGreen(pixel) - qGreen(colour)) <= 24
            && std::abs(qBlue(pixel) - qBlue(colour)) <= 24;
    }

    // Where the picture shows what is not on the screen, up to ten places
    // as text: sampled every fourth screen pixel, anything but red outside
    // the X window (and the frame mutter draws around it); and whether
    // most of the X window shows blue (xmessage draws a few lines in it).
    QStringList strayPixels(const QImage& picture) const
    {
        const double scale = double(picture.width()) / 1280;
        const auto at = [&](int x, int y) {
            return picture.pixel(std::min(int(x * scale), picture.width() - 1), std::min(int(y * scale), picture.height() - 1));
        };
        const QRect framed = blueFrame.adjusted(-16, -48, 16, 16);
        QStringList stray;
        int blue = 0;
        int inside = 0;
        for (int y = 0; y < 720; y += 4) {
            for (int x = 0; x < 1280; x += 4) {
                const QRgb pixel = at(x, y);
                if (blueFrame.contains(QPoint(x, y))) {
                    blue += near(pixel, xBlue) ? 1 : 0;
                    ++inside;
                } else if (!framed.contains(QPoint(x, y)) && !near(pixel, nativeRed) && stray.size() < 10) {
                    stray.append(QStringLiteral("(%1, %2) #%3").arg(x).arg(y).arg(pixel & 0xffffff, 6, 16, QLatin1Char('0')));
                }
            }
        }
        if (inside == 0 || blue < inside * 9 / 10)
            stray.append(QStringLiteral("%1 of %2 pixels blue in the X window at (%3, %4) %5 x %6")
                             .arg(blue).arg(inside).arg(blueFrame.x()).arg(blueFrame.y()).arg(blueFrame.width()).arg(blueFrame.height()));
        return stray;
    }

    // A turn typed into home, Return pressed inside `around`; its chat.
    std::optional<ReceivedRequest> askInHome(Velkin& velkin, const std::function<void(const std::function<void()>&)>& around = {})
    {
        if (openHomeWithShortcut(velkin).isEmpty())
            return std::nullopt;
        return askByKeys(QStringLiteral("What is on my screen"), around);
    }

    // Declared first, so that the windows go before PipeWire does.
    std::unique_ptr<ScreenSharingPortal> sharing;
    std::unique_ptr<TestProcess> redNative;
    std::unique_ptr<TestProcess> blueX;
    QRect blueFrame;
};

// The user shares the screen once, in the desktop's own dialog: the typed
// turn's picture shows the native window and the X window in their colours
// where they are drawn, and no pixel of the program's own windows (home is
// open over them). The next start restores the choice with the token the
// portal gave, and asks nothing.
TEST_F(VelkinPortalCaptureTest, ATypedTurnsPictureShowsNativeAndXWindowsWithoutOursAndTheUserIsAskedOnce)
{
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Screen capture: the desktop portal's screen cast, through "
                                                   "PipeWire; without the portal, or refused by the user, turns go "
                                                   "without a picture of the screen")));
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    bool shared = false;
    const std::optional<ReceivedRequest> first = askInHome(*velkin, [&](const std::function<void()>& press) {
        press();
        shared = shared || sharing->shareEveryScreen(20s);
    });
    ASSERT_TRUE(first) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(shared) << "the desktop's dialog never asked which screens to share";
    const QImage picture = pictureOf(*first);
    ASSERT_FALSE(picture.isNull()) << "no picture was sent\n" << velkin->log().join(u'\n').toStdString();
    const QStringList stray = strayPixels(picture);
    EXPECT_TRUE(stray.isEmpty()) << "the picture shows what is not on the screen: " << stray.join(u", ").toStdString();
    const QJsonValue token = preference(QStringLiteral("screenCastRestoreToken"));
    EXPECT_TRUE(token.isString() && !token.toString().isEmpty()) << "no restore token kept";

    velkin->signal(SIGTERM);
    ASSERT_EQ(velkin->waitForExit(), 0);
    server->answer(
        "GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    auto again = launch();
    ASSERT_TRUE(again->waitForLine(QStringLiteral("Session confirmed")));
    const std::optional<ReceivedRequest> second = askInHome(*again);
    EXPECT_FALSE(sharing->isAsking()) << "the desktop asked again which screens to share";
    ASSERT_TRUE(second) << again->log().join(u'\n').toStdString();
    EXPECT_FALSE(pictureOf(*second).isNull()) << "no picture at the second start";
}

// The user refuses to share the screen: the turn goes on without a
// picture and with the word that the screen cannot be seen, the user is
// told once, and the next turn does not ask again.
TEST_F(VelkinPortalCaptureTest, ARefusedScreenShareSendsNoPictureSaysSoAndIsNotAskedAgain)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    bool refused = false;
    const std::optional<ReceivedRequest> first = askInHome(*velkin, [&](const std::function<void()>& press) {
        press();
        refused = refused || sharing->refuse(20s);
    });
    ASSERT_TRUE(first) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(refused) << "the desktop's dialog never asked which screens to share";
    EXPECT_FALSE(first->body.contains("data:image/jpeg")) << "a picture was sent as the screen";
    EXPECT_TRUE(first->body.contains("The screen cannot be seen on this desktop: this turn has no screenshot"));
    EXPECT_TRUE(velkin->waitForLine(QRegularExpression(
        QStringLiteral("^The screen cannot be seen on this desktop; the turn goes on without a picture of it: the "
                       "screens were not shared: .*"))));

    const std::optional<ReceivedRequest> second = askByKeys(QStringLiteral("And now"));
    EXPECT_FALSE(sharing->isAsking()) << "the desktop asked again";
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->body.contains("data:image/jpeg"));
    EXPECT_EQ(velkin->log().filter(QRegularExpression(QStringLiteral("shows a notice: Screen sharing was not allowed\\. Allow it when I ask again"))).size(), 1);
}

} // namespace
} // namespace velkin
