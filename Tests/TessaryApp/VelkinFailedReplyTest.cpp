#include "VelkinProgramTest.h"

#include "Core/Chats/ChatText.h"
#include "Core/Stores/FileChatArchive.h"

#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <QTest>

namespace velkin {
namespace {

class VelkinFailedReplyTest : public VelkinNotchTest {
protected:
    // The messages of every chat in the chats file, as the program last
    // saved them.
    QList<ConversationMessage> savedMessages() const
    {
        QList<ConversationMessage> messages;
        for (const Chat& chat : FileChatArchive(scratch.filePath(QStringLiteral("data/Velkin"))).load())
            messages += chat.messages;
        return messages;
    }

    int savedCount(const QString& text) const
    {
        const QList<ConversationMessage> messages = savedMessages();
        return int(std::count_if(messages.cbegin(), messages.cend(),
            [&](const ConversationMessage& message) { return message.text == text; }));
    }

    bool savesAnEmptyReply() const
    {
        const QList<ConversationMessage> messages = savedMessages();
        return std::any_of(messages.cbegin(), messages.cend(), [](const ConversationMessage& message) {
            return message.role == ConversationMessage::Role::Assistant && message.text.trimmed().isEmpty();
        });
    }

    // How many times the line was sent to be spoken.
    int timesSpoken(const QString& line) const
    {
        const QList<ReceivedRequest>& requests = server->requests();
        return int(std::count_if(requests.cbegin(), requests.cend(), [&](const ReceivedRequest& request) {
            return request.path == u"/v1/voice/speech" && request.body.contains(line.toUtf8());
        }));
    }

    // A short spoken clip, as the speech service answers.
    QByteArray clip() const
    {
        const QString wav = files.filePath(QStringLiteral("clip.wav"));
        const QString mp3 = files.filePath(QStringLiteral("clip.mp3"));
        display->run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, QStringLiteral("Oops.") });
        display->run(QStringLiteral("lame"), { QStringLiteral("--quiet"), wav, mp3 });
        QFile file(mp3);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Types a question into the notch's text box and sends it; whether the
    // box's field had the keyboard for it.
    bool ask(const Velkin& velkin, const QString& question) const
    {
        // A double tap that came while the companion was still busy is made
        // again.
        if (!openTextBox(velkin) && !openTextBox(velkin))
            return false;
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), question });
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
        return true;
    }

    // The saved messages, one line each, for failure messages.
    std::string savedLines() const
    {
        QStringList lines;
        for (const ConversationMessage& message : savedMessages())
            lines.append(message.text);
        return lines.join(u'\n').toStdString();
    }

    QTemporaryDir files;
};

QByteArray delta(const QByteArray& text)
{
    return R"(data: {"choices":[{"index":0,"delta":{"content":")" + text + R"("}}]})" "\n\n";
}

// A reply that fails shows in the chat, whichever way it fails: the failure
// line is written under the question and heard as well, and the chats file
// keeps no empty reply; a reply broken off mid-way stays, marked as cut
// short, also when the program is killed while it streams.
TEST_F(VelkinFailedReplyTest, AFailedReplyLeavesItsLineInTheChatAndAPartialOneMarkedAsCutShort)
{
    // The server answers its health probe, so the line is this one.
    const QString line = QStringLiteral("something went wrong, try again.");
    sound->pactl({ QStringLiteral("set-default-sink"), PulseAudioServer::sinkName() });
    server->answer("POST", QStringLiteral("/v1/voice/speech"),
        FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip() });
    const QByteArray half = delta("Half a reply");
    const struct {
        const char* name;
        FakeAnswer answer;
        QString question;
        QString kept;
    } cases[] = {
        { "unreadable events", { .body = "data: {not json\n\ndata: {\"choices\":7}\n\ndata: [DONE]\n\n" },
            QStringLiteral("First question"), QString() },
        { "server error", FakeAnswer::json(500, R"({"error":"boom"})"), QStringLiteral("Second question"),
            QString() },
        // The break comes a moment after the half: Qt's HTTP client takes a
        // chunked body for whole when it meets the connection's end before
        // it has read the chunk that came with it.
        { "cut mid-way",
            { .headers = { { "Content-Type", "text/event-stream" } }, .chunks = { half }, .chunkInterval = 1s,
                .cutShort = true },
            QStringLiteral("Third question"), ChatText::cutShort(QStringLiteral("Half a reply")) },
    };
    auto velkin = launch();
    const QString state = signInState();
    ASSERT_FALSE(state.isEmpty()) << velkin->logTail();
    EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Signed in")));
    ASSERT_TRUE(runUntil([&] { return !notchFrame().isEmpty(); }));

    int failures = 0;
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        server->answer("POST", QStringLiteral("/v1/chat"), example.answer);
        ASSERT_TRUE(ask(*velkin, example.question)) << velkin->log().join(u'\n').toStdString();
        ++failures;
        ASSERT_TRUE(runUntil([&] { return savedCount(line) == failures && timesSpoken(line) == failures; }, 30s))
            << savedCount(line) << " " << timesSpoken(line) << "\n" << velkin->log().join(u'\n').toStdString();
        EXPECT_EQ(savedCount(example.question), 1) << savedLines();
        EXPECT_FALSE(savesAnEmptyReply());
        if (!example.kept.isEmpty()) {
            EXPECT_EQ(savedCount(example.kept), 1);
        }
        // Past the end of the turn before the next question.
        QTest::qWait(TestTime::milliseconds(3s));
    }

    // Killed while a reply streams: what came so far is kept, marked.
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .chunks = { delta("Still going"), delta(" and going") }, .chunkInterval = 3s });
    ASSERT_TRUE(ask(*velkin, QStringLiteral("Fourth question"))) << velkin->log().join(u'\n').toStdString();
    const QString partial = ChatText::cutShort(QStringLiteral("Still going"));
    ASSERT_TRUE(runUntil([&] { return savedCount(partial) == 1; }, 30s)) << velkin->log().join(u'\n').toStdString();
    velkin->signal(SIGKILL);
    velkin->waitForExit();
    EXPECT_EQ(savedCount(partial), 1);
    EXPECT_FALSE(savesAnEmptyReply());
}

} // namespace
} // namespace velkin
