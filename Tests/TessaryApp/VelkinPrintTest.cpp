#include "VelkinProgramTest.h"

#include "Core/Memory/MemoryRules.h"
#include "Core/Routines/FileRoutineArchive.h"
#include "Core/Stores/ChatStore.h"
#include "TestSupport/ModelServiceStream.h"
#include "TestSupport/ProcessCensus.h"
#include "TestSupport/TestTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A desktop signed in to the account whose one docked agent has a routine
// that runs as soon as the program is signed in: the fake agent program
// prints a page of its own once the test leaves it the word, with the
// command its rules give, run in a login shell on the machine's own profile
// as the agent program runs commands.
class VelkinPrintTest : public VelkinProgramTest {
protected:
    void SetUp() override
    {
        VelkinProgramTest::SetUp();
        if (IsSkipped())
            return;
        QUuid agent;
        storeChats([&](ChatStore& chats) { agent = dockAgents(chats, 1, false).first(); });
        folder = scratch.filePath(QStringLiteral("home/Agent 1"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        Routine routine(QUuid::createUuid(), agent, MemoryRules::fingerprint(u"ada@example.com"), QStringLiteral("Radar"),
            QStringLiteral("pdf the weekly radar"), RoutineSchedule { RoutineSchedule::Daily { *RoutineTime::make(9, 0) } },
            now.addDays(-1));
        routine.nextRunAt = now.addDays(1);
        routine.runsSoon = true;
        FileRoutineArchive(scratch.filePath(QStringLiteral("data/Velkin"))).save({ routine });
        environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
        // The web engine's sandbox refuses to run as root, which test
        // containers often are.
        if (::geteuid() == 0)
            environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        server->answer("POST", QStringLiteral("/v1/agent/tasks"),
            FakeAnswer::json(200, R"({"model":"model-7","region":"eu","limits":{}})"));
    }

    QByteArray chats() const { return readFile(QStringLiteral("data/Velkin/chats.json")); }

    QString folder;
};

// The page is printed in a process of its own: the web engine and the
// OpenGL stack (Mesa's shader compiler, LLVM) never come into the program,
// nothing of the web engine is left running once the page is in, and the
// page comes out as a PDF of its own text all the same.
TEST_F(VelkinPrintTest, AnAgentsPagePrintsInAProcessOfItsOwnThatLeavesNothingOfTheWebEngineBehind)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(velkin->waitForLine(QRegularExpression(QStringLiteral("^Routine \\S+ started as task \\S+$")), 60s))
        << velkin->rawLog().toStdString();
    ASSERT_TRUE(runUntil([&] { return QFile::exists(folder + QStringLiteral("/.fake-codex-args")); }, 20s));

    QFile(folder + QStringLiteral("/print")).open(QIODevice::WriteOnly);
    const QString pdf = folder + QStringLiteral("/weekly.pdf");
    ASSERT_TRUE(runUntil([&] { return chats().contains("Printed the page.") || chats().contains("velkin-pdf failed"); }, 60s))
        << velkin->rawLog().toStdString();
    EXPECT_TRUE(chats().contains("Printed the page.")) << chats().toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(TestTime::milliseconds(30s))) << "pdftotext (poppler-utils)";
    EXPECT_TRUE(text.readAllStandardOutput().contains("Three launches this week.")) << pdf.toStdString();

    const QString mapped = mappedLibraries(velkin->pid());
    ASSERT_FALSE(mapped.isEmpty());
    EXPECT_FALSE(mapped.contains(u"libQt6WebEngineCore")) << "the web engine came into the program";
    EXPECT_FALSE(mapped.contains(u"libLLVM")) << "the OpenGL stack came into the program";
    // What the program started carries its runtime folder.
    const QByteArray runtime = "XDG_RUNTIME_DIR=" + environment.value(QStringLiteral("XDG_RUNTIME_DIR")).toLocal8Bit();
    const auto printing = [&] { return ProcessCensus::printing(velkin->pid(), runtime); };
    EXPECT_TRUE(runUntil([&] { return printing().isEmpty(); }, 20s)) << "left running: " << printing().size();
    EXPECT_TRUE(velkin->log().filter(QStringLiteral("Qt WebEngine seems to be initialized")).isEmpty());

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The pinned agent program that scripts/install-deps puts in the build
// folder runs the PDF command of its rules as it runs every command, in the
// user's login shell on the machine's own profile, which sets PATH anew: the
// page comes out as a PDF.
TEST_F(VelkinPrintTest, TheRealAgentProgramRunsTheRulesPDFCommandInItsLoginShell)
{
    const QString codex = QStringLiteral(VELKIN_CODEX);
    if (!QFileInfo(codex).isExecutable())
        GTEST_SKIP() << "the agent program is not installed at " << codex.toStdString()
                     << " (scripts/install-deps installs it)";
    environment.insert(QStringLiteral("TESSARY_CODEX"), codex);
    // The agent program's sandbox leaves a lock in the temporary folder for
    // every command it runs, and never removes it: a folder of the test's.
    QDir(scratch.path()).mkdir(QStringLiteral("tmp"));
    environment.insert(QStringLiteral("TMPDIR"), scratch.filePath(QStringLiteral("tmp")));
    writeFile(QStringLiteral("home/Agent 1/weekly.html"),
        "<html><body><h1>Weekly radar</h1><p>Three launches this week.</p></body></html>");
    // The model has the command of the rules run, with nothing but the
    // command, as a model does, then ends the turn.
    int responses = 0;
    QByteArray ran;
    server->onRequest = [&](const ReceivedRequest& request) {
        if (request.path != u"/v1/agent/responses")
            return;
        if (++responses == 1) {
            const QRegularExpressionMatch command = QRegularExpression(QStringLiteral("then run: (.+) page\\.html page\\.pdf\n"))
                .match(QString::fromUtf8(readFile(QStringLiteral("data/Velkin/codex/AGENTS.md"))));
            const QString cmd = command.captured(1) + QStringLiteral(" weekly.html weekly.pdf");
            const JSONValue arguments = JSONValue::object({ { QStringLiteral("cmd"), JSONValue(cmd) } });
            server->answer("POST", QStringLiteral("/v1/agent/responses"),
                modelServiceStream(JSONValue::object({ { QStringLiteral("type"), QStringLiteral("function_call") },
                                       { QStringLiteral("id"), QStringLiteral("fc_1") },
                                       { QStringLiteral("call_id"), QStringLiteral("call_1") },
                                       { QStringLiteral("name"), QStringLiteral("exec_command") },
                                       { QStringLiteral("arguments"), QString::fromUtf8(JSONText::write(arguments)) } }),
                    responses));
            return;
        }
        ran = request.body;
        server->answer("POST", QStringLiteral("/v1/agent/responses"),
            modelServiceStream(modelServiceMessage(QStringLiteral("Printed the page.")), responses));
    };

    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(runUntil([&] { return chats().contains("Printed the page."); }, 90s)) << velkin->rawLog().toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { folder + QStringLiteral("/weekly.pdf"), QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(TestTime::milliseconds(30s))) << "pdftotext (poppler-utils)";
    EXPECT_TRUE(text.readAllStandardOutput().contains("Three launches this week.")) << ran.toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

} // namespace
} // namespace velkin
