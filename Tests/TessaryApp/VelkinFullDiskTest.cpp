#include "VelkinProgramTest.h"

#include "TestSupport/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace velkin {
namespace {

// The program with its configuration and data folders on a small disk of
// their own, which the test fills and empties again while it runs.
class VelkinFullDiskTest : public VelkinNotchTest {
protected:
    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        if (!SmallDisk::mountOrSkip(disk, 1024 * 1024))
            return;
        QDir().mkpath(disk->filePath(QStringLiteral("config/Velkin")));
        QDir().mkpath(disk->filePath(QStringLiteral("data")));
        QFile::copy(scratch.filePath(QStringLiteral("config/Velkin/preferences.json")), preferencesPath());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), disk->filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), disk->filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        server->answer("POST", QStringLiteral("/v1/chat"),
            { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Noted."}}]})" "\n\ndata: [DONE]\n\n" });
    }

    QString preferencesPath() const { return disk->filePath(QStringLiteral("config/Velkin/preferences.json")); }
    QString chatsPath() const { return disk->filePath(QStringLiteral("data/Velkin/chats.json")); }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QJsonValue storedPreference(const QString& key) const
    {
        return QJsonDocument::fromJson(bytesOf(preferencesPath()))[key];
    }

    qsizetype chatsAsked() const
    {
        const QList<ReceivedRequest> requests = server->requests();
        return std::count_if(requests.begin(), requests.end(),
            [](const ReceivedRequest& request) { return request.path == u"/v1/chat"; });
    }

    // Types the question into the notch's text box and sends it, again until
    // it reaches the server (a tap the busy companion missed opens nothing);
    // then waits for the reply's end, when it is sent to be spoken (which
    // the fake server refuses).
    void ask(const QString& question)
    {
        // Counted before the question goes out: the reply can end before
        // the poll below sees the request reach the server.
        const qsizetype answered = velkin->log().filter(turnEnded).size();
        const qsizetype before = chatsAsked();
        ASSERT_TRUE(runUntil([&] {
            if (!openTextBox(*velkin))
                return false;
            display->run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), question });
            display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
            return waitUntil([&] { return chatsAsked() > before; }, 5s);
        }, 60s)) << velkin->log().join(u'\n').toStdString();
        ASSERT_TRUE(runUntil([&] { return velkin->log().filter(turnEnded).size() > answered; }, 30s))
            << velkin->log().join(u'\n').toStdString();
    }

    // Opens home with a second launch, its gear the settings, and chooses
    // the companion colour of that name on the Cursor page with the
    // keyboard, as a screen reader's user does; each press is made again
    // until what it does shows (a press before its window takes the keys
    // counts for nothing), the swatch's until `chosen` holds. Closes the
    // settings and home again, with Ctrl+W and Escape.
    void chooseColour(const QString& colour, const std::function<bool()>& chosen)
    {
        EXPECT_EQ(launch()->waitForExit(10s), 0);
        ControlCensus census(*bus, velkin->pid());
        const QString settings = QStringLiteral("Settings");
        const auto shows = [&](const QString& role, const QString& name) {
            return [&census, settings, role, name] { return census.windows(settings).value(0).find(role, name).has_value(); };
        };
        ASSERT_TRUE(pressUntil(census, *display, QStringLiteral("Velkin notch"), QStringLiteral("AXButton"), settings,
            QStringLiteral("space"), shows(QStringLiteral("AXRadioButton"), QStringLiteral("Cursor"))))
            << censusRules::listing(census.windows(QStringLiteral("Velkin notch")));
        ASSERT_TRUE(pressUntil(census, *display, settings, QStringLiteral("AXRadioButton"), QStringLiteral("Cursor"),
            QStringLiteral("space"), shows(QStringLiteral("AXRadioButton"), colour)))
            << censusRules::listing(census.windows(settings));
        ASSERT_TRUE(pressUntil(census, *display, settings, QStringLiteral("AXRadioButton"), colour, QStringLiteral("space"), chosen))
            << censusRules::listing(census.windows(settings)) << velkin->log().join(u'\n').toStdString();
        const qsizetype closes = velkin->log().count(QStringLiteral("Home closed"));
        ASSERT_TRUE(runUntil([&] {
            display->run(QStringLiteral("xdotool"),
                { QStringLiteral("key"), census.windows(settings).isEmpty() ? QStringLiteral("Escape") : QStringLiteral("ctrl+w") });
            return waitUntil([&] { return velkin->log().count(QStringLiteral("Home closed")) > closes; }, 3s);
        }, 30s)) << velkin->log().join(u'\n').toStdString();
    }

    const QRegularExpression turnEnded { QStringLiteral("^TTS failed") };
    const QRegularExpression chatsFailed {
        QStringLiteral("^Saving the chats to .*/chats\\.json failed: No space left on device\\..*$")
    };
    const QRegularExpression preferencesFailed {
        QStringLiteral("^Saving the preferences to .*/preferences\\.json failed: No space left on device\\..*$")
    };
    // What the user is told, under the notch or inside home.
    const QRegularExpression chatsTold {
        QStringLiteral("^(The notch|Home) shows a notice: Velkin couldn't save your chats: the disk is full\\.$")
    };
    const QRegularExpression settingsTold {
        QStringLiteral("^(The notch|Home) shows a notice: Velkin couldn't save your settings: the disk is full\\.$")
    };
    const QRegularExpression settingsToldInHome {
        QStringLiteral("^Home shows a notice: Velkin couldn't save your settings: the disk is full\\.$")
    };
    std::optional<SmallDisk> disk;
    std::unique_ptr<Velkin> velkin;
};

// A full disk under a signed-in user's folders: a setting changed and three
// typed turns leave the preferences and the chats files whole, as they were,
// the log says why once for each, and the user is told once for each, inside
// home for the setting changed while home was open. Once there
// is room, the next change saves all of it, the turns typed meanwhile too,
// and a restart finds the user signed in with the same settings.
TEST_F(VelkinFullDiskTest, NothingTheUserSavedIsLostWhileTheDiskIsFull)
{
    velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(runUntil([&] { return !notchFrame().isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(ask(QStringLiteral("First question")));
    ASSERT_TRUE(runUntil([&] { return bytesOf(chatsPath()).contains("First question"); }, 10s));
    const QByteArray preferences = bytesOf(preferencesPath());
    const QByteArray chats = bytesOf(chatsPath());
    ASSERT_TRUE(QJsonDocument::fromJson(preferences).isObject()) << preferences.toStdString();

    disk->fill();
    // Home is open while the colour is chosen: home tells it, there and then.
    ASSERT_NO_FATAL_FAILURE(chooseColour(QStringLiteral("Red"), [&] {
        return !velkin->log().filter(preferencesFailed).isEmpty() && !velkin->log().filter(settingsToldInHome).isEmpty();
    }));
    for (const QString& question : { QStringLiteral("Second question"), QStringLiteral("Third question"),
             QStringLiteral("Fourth question") })
        ASSERT_NO_FATAL_FAILURE(ask(question));
    ASSERT_TRUE(velkin->waitForLine(chatsFailed));
    ASSERT_TRUE(velkin->waitForLine(preferencesFailed));
    EXPECT_TRUE(velkin->waitForLine(chatsTold, 30s));
    // Every change and every retry (each 10 s) fails the same way again: the
    // user hears of each store's failure once.
    EXPECT_FALSE(happensWithin([&] {
        return velkin->log().filter(chatsTold).size() > 1 || velkin->log().filter(settingsTold).size() > 1;
    }, 15s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(velkin->log().filter(chatsTold).size(), 1);
    EXPECT_EQ(velkin->log().filter(settingsTold).size(), 1);
    EXPECT_EQ(bytesOf(preferencesPath()), preferences);
    EXPECT_EQ(bytesOf(chatsPath()), chats);
    EXPECT_EQ(velkin->log().filter(chatsFailed).size(), 1) << "once however many saves failed";
    EXPECT_EQ(velkin->log().filter(preferencesFailed).size(), 1);

    disk->makeRoom();
    ASSERT_NO_FATAL_FAILURE(ask(QStringLiteral("Fifth question")));
    EXPECT_TRUE(runUntil([&] {
        const QByteArray saved = bytesOf(chatsPath());
        return saved.contains("Second question") && saved.contains("Third question") && saved.contains("Fourth question")
            && saved.contains("Fifth question");
    }, 20s)) << bytesOf(chatsPath()).toStdString();
    EXPECT_TRUE(runUntil([&] { return storedPreference(QStringLiteral("buddyColorHex")) == QStringLiteral("#FF4C4C"); }, 20s))
        << bytesOf(preferencesPath()).toStdString();
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);

    // The restart asks the server whether the stored session holds, with no
    // sign-in card, and changes no setting.
    const QByteArray kept = bytesOf(preferencesPath());
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    auto restarted = launch();
    ASSERT_TRUE(restarted->waitForLine(QStringLiteral("Session confirmed"), 60s));
    EXPECT_FALSE(restarted->log().contains(QStringLiteral("Sign-in card shown"))) << restarted->log().join(u'\n').toStdString();
    EXPECT_EQ(bytesOf(preferencesPath()), kept);
    EXPECT_EQ(storedPreference(QStringLiteral("buddyColorHex")), QStringLiteral("#FF4C4C"));
    EXPECT_EQ(storedPreference(QStringLiteral("serverURL")), server->baseURL().toString());
    EXPECT_FALSE(QFileInfo::exists(preferencesPath() + QStringLiteral(".corrupt")));
    EXPECT_FALSE(QFileInfo::exists(chatsPath() + QStringLiteral(".corrupt")));
    restarted->signal(SIGTERM);
    EXPECT_EQ(restarted->waitForExit(), 0);
}

} // namespace
} // namespace velkin
