#include "Core/Computer/ComputerCall.h"
#include "Core/Computer/ComputerReply.h"
#include "Core/JSON/JSONText.h"
#include "TessaryComputer/FakeComputerRelay.h"
#include "Core/Computer/UnixSocket.h"
#include "TessaryComputer/VelkinComputerProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>
#include <future>
#include <thread>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

const QString token = QStringLiteral("run-token");

QByteArray callLine(int id, const char* tool, const char* arguments)
{
    return QByteArray(R"({"jsonrpc":"2.0","id":)") + QByteArray::number(id) + R"(,"method":"tools/call","params":{"name":")"
        + tool + R"(","arguments":)" + arguments + "}}";
}

// The id of a reply line and its result's content texts, or its error.
struct Reply {
    JSONValue id;
    QStringList texts;
    std::optional<QString> image;
    std::optional<bool> isError;
    std::optional<qint64> errorCode;
};

Reply read(const QByteArray& line)
{
    const JSONValue message = JSONText::read(line);
    Reply reply { *message.member(u"id"), {}, std::nullopt, std::nullopt, std::nullopt };
    if (const JSONValue* error = message.member(u"error")) {
        reply.errorCode = error->member(u"code")->toInt();
        return reply;
    }
    const JSONValue* result = message.member(u"result");
    if (const JSONValue* flag = result->member(u"isError"))
        reply.isError = flag->boolean();
    if (const JSONValue* content = result->member(u"content")) {
        for (const JSONValue& item : *content->array()) {
            if (*item.member(u"type") == JSONValue("text"))
                reply.texts.append(*item.member(u"text")->string());
            else
                reply.image = item.member(u"data")->string();
        }
    }
    return reply;
}

QStringList toolNames(const QByteArray& line)
{
    QStringList names;
    const JSONValue message = JSONText::read(line);
    for (const JSONValue& tool : *message.member(u"result")->member(u"tools")->array())
        names.append(*tool.member(u"name")->string());
    return names;
}

// A relay that checks the token, answers a click with text and an image and
// everything else with the tool's wire name; "slow" in the arguments holds
// the answer back for that many milliseconds.
FakeComputerRelay::Respond checkingRelay()
{
    return [](const std::optional<QByteArray>& request) -> std::optional<QByteArray> {
        const ComputerCall sent = ComputerCall::fromJson(JSONText::read(*request));
        if (sent.token != token)
            return FakeComputerRelay::replyLine(QStringLiteral("Stopped."), std::nullopt, true);
        if (const auto slow = sent.arguments.find(QStringLiteral("slow")); slow != sent.arguments.end())
            std::this_thread::sleep_for(std::chrono::milliseconds(*slow->second.toInt()));
        if (sent.tool == u"click")
            return FakeComputerRelay::replyLine(QStringLiteral("Mail \u2014 \"Inbox\""), QStringLiteral("/9j/4AAQSkZJRg=="));
        return FakeComputerRelay::replyLine(sent.tool);
    };
}

bool eventually(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

} // namespace

TEST(VelkinComputerTest, ServesTheComputerToolsOverTheSocket)
{
    FakeComputerRelay relay(checkingRelay());
    VelkinComputerProcess process({}, { relay.path(), token });
    ASSERT_TRUE(process.isRunning());

    process.writeLine(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-03-26","capabilities":{}}})");
    process.writeLine(R"({"jsonrpc":"2.0","method":"notifications/initialized"})");
    process.writeLine(R"({"jsonrpc":"2.0","id":2,"method":"tools/list"})");
    auto lines = process.readLines(2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
        QByteArray(R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},"protocolVersion":"2025-03-26",)"
                   R"("serverInfo":{"name":"velkin-computer","version":"1.0"}}})"));
    EXPECT_EQ(toolNames(lines[1]).size(), 9);

    process.writeLine(callLine(3, "click", R"({"app":"Mail","element":4})"));
    lines = process.readLines(1);
    ASSERT_EQ(lines.size(), 1);
    const Reply clicked = read(lines[0]);
    EXPECT_EQ(clicked.id, JSONValue(3));
    EXPECT_EQ(clicked.texts, QStringList { QStringLiteral("Mail \u2014 \"Inbox\"") });
    EXPECT_EQ(clicked.image, QStringLiteral("/9j/4AAQSkZJRg=="));
    EXPECT_EQ(clicked.isError, false);
    ASSERT_EQ(relay.requests().size(), 1);
    EXPECT_EQ(ComputerCall::fromJson(JSONText::read(relay.requests()[0])),
        (ComputerCall { token, QStringLiteral("click"), { { QStringLiteral("app"), "Mail" }, { QStringLiteral("element"), 4 } } }));

    process.writeLine(callLine(4, "press_key", R"({"app":"Mail","keys":"hyper+q"})"));
    lines = process.readLines(1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(read(lines[0]).texts, QStringList { QStringLiteral("I don't know the keys \"hyper+q\".") });
    EXPECT_EQ(read(lines[0]).isError, true);
    EXPECT_EQ(relay.connections(), 1) << "a bad call never reaches the socket";

    // A lone "+" is the plus key.
    process.writeLine(callLine(5, "press_key", R"({"app":"Mail","keys":"+"})"));
    lines = process.readLines(1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(read(lines[0]).isError, false);
    ASSERT_EQ(relay.requests().size(), 2);
    EXPECT_EQ(ComputerCall::fromJson(JSONText::read(relay.requests()[1])).arguments.at(QStringLiteral("keys")),
        JSONValue("+"));

    process.closeInput();
    EXPECT_EQ(process.waitForExit(), 0);
}

TEST(VelkinComputerTest, ServesTheAppAndRoutineToolsUnderTheirPrefixes)
{
    struct Case {
        QStringList arguments;
        QStringList tools;
        const char* usableTool;
        const char* usableArguments;
        const char* wireName;
        const char* badTool;
        const char* refusal;
    };
    const Case cases[] = {
        { { QStringLiteral("--apps") }, { QStringLiteral("find_app_actions"), QStringLiteral("run_app_action") },
            "find_app_actions", R"({"query":"unread email","app":"gmail"})", "apps.find_app_actions", "run_app_action",
            "run_app_action needs an action from find_app_actions." },
        { { QStringLiteral("--apps"), QStringLiteral("--routines") },
            { QStringLiteral("list_routines"), QStringLiteral("create_routine"), QStringLiteral("update_routine"),
                QStringLiteral("delete_routine") },
            "list_routines", "{}", "routines.list_routines", "create_routine", "create_routine needs a short title." },
    };
    for (const auto& [arguments, tools, usableTool, usableArguments, wireName, badTool, refusal] : cases) {
        FakeComputerRelay relay(checkingRelay());
        VelkinComputerProcess process(arguments, { relay.path(), token });
        process.writeLine(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
        process.writeLine(callLine(2, badTool, "{}"));
        process.writeLine(callLine(3, usableTool, usableArguments));
        const auto lines = process.readLines(3);
        ASSERT_EQ(lines.size(), 3) << wireName;
        EXPECT_EQ(toolNames(lines[0]), tools);
        // The refusal needs no socket, so it comes before the forwarded reply.
        EXPECT_EQ(read(lines[1]).texts, QStringList { QString::fromUtf8(refusal) });
        EXPECT_EQ(read(lines[2]).texts, QStringList { QString::fromUtf8(wireName) });
        EXPECT_EQ(relay.connections(), 1);
    }
}

TEST(VelkinComputerTest, WithoutSocketOrTokenEveryCallIsUnreachable)
{
    FakeComputerRelay relay(checkingRelay());
    const VelkinComputerProcess::Environment environments[] = {
        { std::nullopt, token },
        { relay.path(), QString() },
    };
    for (const auto& environment : environments) {
        VelkinComputerProcess process({}, environment);
        process.writeLine(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
        process.writeLine(callLine(2, "list_apps", "{}"));
        const auto lines = process.readLines(2);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(toolNames(lines[0]).size(), 9);
        EXPECT_EQ(read(lines[1]).texts, QStringList { ComputerReply::unreachable().text });
    }
    EXPECT_EQ(relay.connections(), 0);
}

TEST(VelkinComputerTest, ConcurrentRepliesAreWholeLinesInTheOrderCallsFinish)
{
    // Screenshots large enough that each reply takes many pipe writes. The
    // first call is answered only once every other reply has been read, so
    // it finishes last however loaded the machine is.
    const QString image(2'000'000, u'A');
    std::promise<void> othersRead;
    const std::shared_future<void> slowMayAnswer = othersRead.get_future().share();
    FakeComputerRelay relay([&image, slowMayAnswer](const std::optional<QByteArray>& request) -> std::optional<QByteArray> {
        const QString app = ComputerCall::fromJson(JSONText::read(*request)).arguments.at(QStringLiteral("app")).string().value();
        if (app == u"Slow")
            slowMayAnswer.wait_for(10s);
        return FakeComputerRelay::replyLine(app, image);
    });
    VelkinComputerProcess process({}, { relay.path(), token });
    process.writeLine(callLine(1, "open_app", R"({"app":"Slow"})"));
    for (int id = 2; id <= 6; ++id)
        process.writeLine(callLine(id, "open_app", QByteArray(R"({"app":"Fast)" + QByteArray::number(id) + R"("})").constData()));
    process.writeLine(R"({"jsonrpc":"2.0","id":7,"method":"ping"})");

    QList<QByteArray> lines = process.readLines(6);
    othersRead.set_value();
    lines += process.readLines(1);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(read(lines[6]).id, JSONValue(1)) << "the slow call finishes last";
    for (const QByteArray& line : lines) {
        const Reply reply = read(line);
        const qint64 id = *reply.id.toInt();
        if (id == 7)
            continue;
        EXPECT_EQ(reply.texts, QStringList { id == 1 ? QStringLiteral("Slow") : QStringLiteral("Fast%1").arg(id) });
        EXPECT_EQ(reply.image, image);
    }
}

TEST(VelkinComputerTest, OutsideInputNeverCrashesItOrMixesUpReplies)
{
    FakeComputerRelay relay([](const std::optional<QByteArray>& request) -> std::optional<QByteArray> {
        const ComputerCall sent = ComputerCall::fromJson(JSONText::read(*request));
        const QString app = sent.arguments.at(QStringLiteral("app")).string().value();
        if (app == u"garbage")
            return QByteArray("\xFF\xFE not json\n");
        if (app == u"hangup")
            return QByteArray();
        return FakeComputerRelay::replyLine(app);
    });
    VelkinComputerProcess process({}, { relay.path(), token });

    const QByteArray parseError = R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})";
    // More than 32 MiB without a line feed, answered once.
    process.write(QByteArray(UnixSocket::maximumLineBytes + 1000, 'x'));
    process.write("\n");
    process.writeLine("{\"id\":1,\"method\":\"p\xC3\x28ng\"}");
    process.writeLine(QByteArray(100'000, '[') + QByteArray(100'000, ']'));
    process.writeLine(callLine(2, "open_app", R"({"app":"garbage"})"));
    process.writeLine(callLine(3, "open_app", R"({"app":"hangup"})"));
    process.writeLine(callLine(4, "open_app", R"({"app":"fine"})"));
    const auto lines = process.readLines(6);
    ASSERT_EQ(lines.size(), 6);
    QMap<qint64, QStringList> answered;
    int parseErrors = 0;
    for (const QByteArray& line : lines) {
        if (line == parseError) {
            ++parseErrors;
            continue;
        }
        const Reply reply = read(line);
        answered.insert(*reply.id.toInt(), reply.texts);
    }
    EXPECT_EQ(parseErrors, 3);
    EXPECT_EQ(answered.value(2), QStringList { ComputerReply::interrupted().text });
    EXPECT_EQ(answered.value(3), QStringList { ComputerReply::interrupted().text });
    EXPECT_EQ(answered.value(4), QStringList { QStringLiteral("fine") });

    process.writeLine(R"({"jsonrpc":"2.0","id":5,"method":"ping"})");
    EXPECT_EQ(process.readLines(1), QList<QByteArray> { R"({"id":5,"jsonrpc":"2.0","result":{}})" });
    process.closeInput();
    EXPECT_EQ(process.waitForExit(), 0);
}

TEST(VelkinComputerTest, EndsSoonAfterItsInputEndsEvenWithACallInFlight)
{
    FakeComputerRelay relay([](const auto&) { return std::nullopt; });
    VelkinComputerProcess process({}, { relay.path(), token });
    process.writeLine(callLine(1, "list_apps", "{}"));
    process.writeLine(R"({"jsonrpc":"2.0","method":"notifications/initialized"})");
    ASSERT_TRUE(eventually([&] { return relay.connections() == 1; }));
    QElapsedTimer timer;
    timer.start();
    process.closeInput();
    EXPECT_EQ(process.waitForExit(), 0);
    EXPECT_GE(timer.elapsed(), 150);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(process.linesWithin(0ms).isEmpty()) << "no reply to the notification, none yet to the call";
}

TEST(VelkinComputerTest, AReaderThatGoesAwayDoesNotKillIt)
{
    FakeComputerRelay relay(checkingRelay());
    VelkinComputerProcess process({}, { relay.path(), token });
    process.closeOutput();
    for (int id = 1; id <= 3; ++id)
        process.writeLine(callLine(id, "list_apps", "{}"));
    process.closeInput();
    EXPECT_EQ(process.waitForExit(), 0);
}
