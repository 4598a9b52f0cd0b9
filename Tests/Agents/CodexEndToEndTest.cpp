/*
 * Takes one message through a complete run, from the runner and the agent program to the computer
 * tool and back, with the model's side scripted by a fake server. The script answers the first
 * request with a function call and later ones with a closing message. The test waits until the
 * stored work has left its unfinished states, and then compares the record, the driver's log and
 * the requests the server received.
 */
#include "RunStack.h"

#include "TestSupport/FakeVelkinServer.h"
#include "TestSupport/ModelServiceStream.h"
#include "TestSupport/RunAsync.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The real agent program, pinned and installed by scripts/install-deps,
// against a loopback model service that first has it list the apps through
// velkin-computer and the relay, then ends the turn naming a file it made.
TEST(CodexEndToEndTest, ARunGoesFromTheModelThroughTheComputerToolToAFinishedRecord)
{
    const QString codex = QStringLiteral(VELKIN_CODEX);
    if (!QFileInfo(codex).isExecutable())
        GTEST_SKIP() << "the agent program is not installed at " << codex.toStdString()
                     << " (scripts/install-deps installs it)";
    ensureCoreApplication();
    FakeVelkinServer model;
    if (!model.isListening())
        GTEST_SKIP() << "no loopback port for the model service";

    RunStack stack(codex, model.baseURL());
    RunnerWorld& world = *stack.world;
    const QUuid chatID = world.makeAgent(u"Ada"_qs);
    const QString folder = world.agentFolder(chatID);
    int requests = 0;
    // The answer is chosen while its request is being handled, so the count decides: request 1
    // gets the tool call, and later ones, which follow the tool's result, get the message.
    model.onRequest = [&](const ReceivedRequest& request) {
        ++requests;
        if (requests == 1) {
            model.answer("POST", u"/v1/agent/responses"_qs,
                modelServiceStream(JSONValue::object({ { u"type"_qs, u"function_call"_qs }, { u"id"_qs, u"fc_1"_qs },
                             { u"call_id"_qs, u"call_1"_qs }, { u"name"_qs, u"list_apps"_qs },
                             { u"namespace"_qs, u"mcp__computer"_qs }, { u"arguments"_qs, u"{}"_qs } }),
                    requests));
            return;
        }
        // The agent has written its file by the time it reports.
        QFile report(folder + u"/apps.md"_qs);
        if (report.open(QIODevice::WriteOnly))
            report.write("# Apps\n");
        model.answer("POST", u"/v1/agent/responses"_qs,
            modelServiceStream(modelServiceMessage(u"Mail is open.\n[FILE: apps.md]"_qs), requests));
        Q_UNUSED(request);
    };

    world.runner->send(u"Which apps are open?"_qs, {}, {}, chatID);
    ASSERT_TRUE(runUntil(
        [&] {
            // There may be no work yet, in which case the condition stays false and the loop goes
            // on.
            const auto work = world.latestWork(chatID);
            return work && !WozzleWork::isUnfinished(work->state);
        },
        120s));

    const WozzleWork work = *world.latestWork(chatID);
    EXPECT_EQ(work.state, WozzleWork::State::Done);
    // The [FILE: apps.md] line is cut from the stored text and becomes the entry in `files`
    // checked below.
    EXPECT_EQ(world.lastText(chatID), u"Mail is open."_qs);
    EXPECT_EQ(work.files, QList<WozzleFile> { WozzleFile(u"apps.md"_qs) });
    EXPECT_FALSE(work.progress.isEmpty());
    EXPECT_EQ(work.computer->state, ComputerPermission::State::Allowed);
    EXPECT_EQ(stack.tools.driver.appRequests, QList<bool> { true }) << "list_apps reached the driver";

    // Fatal, because the lines below index the first two requests; a lower bound, because the
    // program may send more.
    ASSERT_GE(model.requests().size(), 2);
    const ReceivedRequest& first = model.requests().first();
    EXPECT_EQ(first.header("authorization"), "Bearer agent-token");
    EXPECT_EQ(first.header("x-tessary-task"), world.latestWork(chatID)->taskID.toUtf8());
    EXPECT_TRUE(model.requests()[1].body.contains("Mail")) << "the tool's answer went back to the model";
    EXPECT_EQ(world.runner->runningCount(), 0);
}

} // namespace
} // namespace velkin
