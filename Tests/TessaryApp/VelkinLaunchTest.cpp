#include "VelkinProgramTest.h"

#include <QJsonDocument>

namespace velkin {
namespace {

// What the program says as it ends because its display went away.
const QRegularExpression displayLost(QStringLiteral("^The X11 connection broke \\(error \\d+\\)\\. Did the X11 server die\\?$"));

class VelkinLaunchTest : public VelkinNotchTest {
protected:
    // Whether a file of the program's is one whole JSON document.
    bool isWholeJson(const QString& name) const
    {
        QJsonParseError error;
        QJsonDocument::fromJson(readFile(name), &error);
        return error.error == QJsonParseError::NoError;
    }
};

// The X server going away under a running copy (the session ends, the
// display is killed) as a typed turn starts: the copy saves what it holds,
// the message still waiting for the chats' save included, says why it ends
// and exits with status 1; the files it saved are whole.
TEST_F(VelkinLaunchTest, LosingTheDisplaySavesWhatIsUnsavedAndExitsWithStatusOne)
{
    server->answer("POST", QStringLiteral("/v1/chat"), { .silent = true });
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(openTextBox(*velkin)) << velkin->log().join(u'\n').toStdString();
    server->onRequest = [this](const ReceivedRequest& request) {
        if (request.path == u"/v1/chat")
            display.reset();
    };
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Keep this line") });
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });

    EXPECT_EQ(velkin->waitForExit(), 1) << velkin->log().join(u'\n').toStdString();
    EXPECT_FALSE(display) << "the turn reached the server";
    EXPECT_EQ(velkin->log().filter(displayLost).size(), 1) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(isWholeJson(QStringLiteral("data/Velkin/chats.json")));
    EXPECT_TRUE(readFile(QStringLiteral("data/Velkin/chats.json")).contains("Keep this line"));
    EXPECT_TRUE(isWholeJson(QStringLiteral("config/Velkin/preferences.json")));
    EXPECT_EQ(preference(QStringLiteral("accountEmail")).toString(), QStringLiteral("ada@example.com"));
}

} // namespace
} // namespace velkin
