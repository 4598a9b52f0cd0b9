/*
 * Drives PDFRequestServer through the files an agent would use: a test puts a request in the
 * request directory, lets the server poll, and reads the answer file that appears beside it. The
 * printer is replaced by a coroutine, so no page is rendered and the test decides when and how a
 * print ends. Polls are run either by hand through poll or by moving the fake clock. A folder has
 * to be watched before its requests are served.
 */
#include "AgentFolder.h"

#include "Core/Support/Error.h"
#include "Core/Support/OneShot.h"
#include "PDF/PDFRequestServer.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QFile>

#include <gmock/gmock.h>

#include <functional>
#include <map>

#include <sys/stat.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Unreadable requests and paths that leave the folder are expected to get this same sentence. It
// is compared in full, so new wording in the server has to be copied here.
const QString outsideSentence
    = QStringLiteral("That page or PDF isn't inside this Velkin's folder, or the page doesn't exist.");

// The server over a stand-in printer whose document names the page, and
// which can be held up, made to fail, or made to change the folder while it
// prints.
class PDFRequestServerTest : public ::testing::Test {
protected:
    // Records the page first, so printed also lists prints that are held or fail later. Then
    // duringPrint runs, a page with an entry in holds waits for it, and failure is looked at last,
    // so it can still be set during the wait. The strings are taken by value because a coroutine
    // may outlive what its reference parameters point to.
    QCoro::Task<QByteArray> print(QString page, QString folder)
    {
        printed.append(page);
        EXPECT_EQ(folder, agent.root());
        if (duringPrint)
            duringPrint();
        if (const auto held = holds.find(page); held != holds.end()) {
            // The wait is on a copy while the test resolves the entry in the map; the overlap test
            // relies on both sharing one state.
            auto hold = held->second;
            co_await hold;
        }
        if (failure)
            throw Error(*failure);
        co_return "%PDF of " + page.toUtf8();
    }

    // Runs a single poll to its end without moving the clock.
    void poll() { runAsync(server.pollOnce()); }

    // The answer to request `id`: "done", "error: <text>", or "none".
    std::string answer(const QString& id) const
    {
        // The results "both" and "done with content" are expected by no test, so a server that
        // leaves two answers, or writes into the .done file, fails the comparison.
        const bool done = agent.exists(agent.request(id + QStringLiteral(".done")));
        const auto error = agent.read(agent.request(id + QStringLiteral(".error")));
        if (done && error)
            return "both";
        if (done)
            return agent.read(agent.request(id + QStringLiteral(".done")))->isEmpty() ? "done" : "done with content";
        return error ? "error: " + error->toStdString() : "none";
    }

    AgentFolder agent;
    QStringList printed;
    std::function<void()> duringPrint;
    std::map<QString, OneShot<QByteArray>> holds;
    std::optional<QString> failure;
    FakeClock clock;
    // The server comes last because its printer uses the members above through this, and it is
    // also given the clock. They exist before it is built and are destroyed after it.
    PDFRequestServer server { { [this](QString page, QString folder) { return print(page, folder); }, clock }, {} };
};

TEST_F(PDFRequestServerTest, PutsThePDFInPlaceAndAnswersDone)
{
    server.watch(agent.root());
    const QString page = agent.page(QStringLiteral("site/report.html"), QStringLiteral("Report"));
    // With a PDF already at the target, the test covers replacing a file and not just creating
    // one.
    agent.write(agent.path(QStringLiteral("site/report.pdf")), "an older PDF");
    agent.ask(QStringLiteral("first"), page, agent.path(QStringLiteral("site/report.pdf")));
    // Only names ending in .json are to be taken as requests, so this file must survive the poll
    // unchanged.
    agent.write(agent.request(QStringLiteral("second.tmp")), "half a request");

    poll();

    EXPECT_EQ(answer(QStringLiteral("first")), "done");
    EXPECT_EQ(agent.read(agent.path(QStringLiteral("site/report.pdf"))), "%PDF of " + page.toUtf8());
    EXPECT_FALSE(agent.exists(agent.request(QStringLiteral("first.json"))));
    EXPECT_EQ(agent.read(agent.request(QStringLiteral("second.tmp"))), "half a request");
    EXPECT_EQ(printed, QStringList { page });
    // Nothing left beside the PDF.
    EXPECT_EQ(QDir(agent.path(QStringLiteral("site"))).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("report.html"), QStringLiteral("report.pdf") }));
}

// All the bad requests wait for the same poll, so refusing one must not keep the others from
// getting their answers.
TEST_F(PDFRequestServerTest, RefusesRequestsItCannotReadOrThatLeaveTheFolder)
{
    server.watch(agent.root());
    const QString page = agent.page(QStringLiteral("page.html"), QStringLiteral("Page"));
    const QString pdf = agent.path(QStringLiteral("page.pdf"));
    const QString secret = agent.outside() + QStringLiteral("/secret.html");
    agent.write(secret, "<h1>secret</h1>");
    agent.write(agent.request(QStringLiteral("not-json.json")), "input=page.html");
    agent.write(agent.request(QStringLiteral("no-output.json")), R"({"input": "x"})");
    agent.ask(QStringLiteral("page-outside"), secret, pdf);
    agent.ask(QStringLiteral("pdf-outside"), page, agent.outside() + QStringLiteral("/page.pdf"));
    agent.ask(QStringLiteral("missing-page"), agent.path(QStringLiteral("gone.html")), pdf);
    // A request that is a link is not followed, even to a good request.
    agent.ask(QStringLiteral("good"), page, pdf);
    // The request is valid and is moved outside with its content intact, so the link is the one
    // reason left to refuse it.
    QFile::rename(agent.request(QStringLiteral("good.json")), agent.outside() + QStringLiteral("/good.json"));
    QFile::link(agent.outside() + QStringLiteral("/good.json"), agent.request(QStringLiteral("linked.json")));
    // The file system would see "notes.txt" and the PDF would replace it.
    agent.write(agent.path(QStringLiteral("notes.txt")), "notes");
    agent.ask(QStringLiteral("nul-name"), page, agent.path(QStringLiteral("notes.txt")) + QChar(0) + QStringLiteral(".pdf"));
    // Nothing would ever write into it: reading it must not wait.
    ASSERT_EQ(::mkfifo(QFile::encodeName(agent.request(QStringLiteral("pipe.json"))).constData(), 0600), 0);

    poll();

    for (const char* id :
        { "not-json", "no-output", "page-outside", "pdf-outside", "missing-page", "nul-name", "linked", "pipe" }) {
        EXPECT_EQ(answer(QString::fromUtf8(id)), "error: " + outsideSentence.toStdString()) << id;
        // A refused request is removed as well as answered, so a later poll doesn't find it again.
        EXPECT_FALSE(agent.exists(agent.request(QString::fromUtf8(id) + QStringLiteral(".json")))) << id;
    }
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(agent.exists(pdf));
    EXPECT_EQ(agent.read(agent.path(QStringLiteral("notes.txt"))), QByteArray("notes"));
    // Removing the linked request must take away the link and leave its target.
    EXPECT_TRUE(agent.exists(agent.outside() + QStringLiteral("/good.json")));
}

TEST_F(PDFRequestServerTest, TellsTheAgentWhyThePrinterFailed)
{
    server.watch(agent.root());
    failure = QStringLiteral("The page didn't load within 15 seconds.");
    agent.ask(QStringLiteral("slow"), agent.page(QStringLiteral("slow.html"), QStringLiteral("Slow")),
        agent.path(QStringLiteral("slow.pdf")));

    poll();

    EXPECT_EQ(answer(QStringLiteral("slow")), "error: The page didn't load within 15 seconds.");
    EXPECT_FALSE(agent.exists(agent.path(QStringLiteral("slow.pdf"))));
}

// Links planted by the agent, before or while its page prints, never send
// a write outside its folder.
TEST(PDFRequestServerLinksTest, WritesNothingThroughLinksTheAgentPlants)
{
    using Plant = std::function<void(const AgentFolder& agent, const QString& victim)>;
    // The first step runs after the request is written but before the poll, the second inside the
    // call to the printer, when the server has already accepted the request. A null step is
    // skipped.
    const struct {
        const char* why;
        Plant before;
        Plant during;
        std::string expected;
    } cases[] = {
        { "a link at the PDF's name, planted while printing", nullptr,
            [](const AgentFolder& agent, const QString& victim) {
                QFile::link(victim, agent.path(QStringLiteral("out/page.pdf")));
            },
            "error: " + outsideSentence.toStdString() },
        { "the PDF's folder swapped for a link outside while printing", nullptr,
            [](const AgentFolder& agent, const QString&) {
                QDir(agent.path(QStringLiteral("out"))).removeRecursively();
                QFile::link(agent.outside(), agent.path(QStringLiteral("out")));
            },
            "error: " + outsideSentence.toStdString() },
        { "a link at the answer's name",
            [](const AgentFolder& agent, const QString& victim) {
                QFile::link(victim, agent.request(QStringLiteral("id.done")));
            },
            nullptr, "done" },
    };
    for (const auto& [why, before, during, expected] : cases) {
        SCOPED_TRACE(why);
        const AgentFolder agent;
        const QString victim = agent.outside() + QStringLiteral("/victim");
        agent.write(victim, "untouched");
        // The folder has to exist beforehand: the first case plants a link in it and the second
        // swaps it for one.
        QDir().mkpath(agent.path(QStringLiteral("out")));
        agent.ask(QStringLiteral("id"), agent.page(QStringLiteral("page.html"), QStringLiteral("Page")),
            agent.path(QStringLiteral("out/page.pdf")));
        if (before)
            before(agent, victim);
        // The printer lambda captures this copy by value, so it doesn't depend on the loop's
        // binding.
        const Plant plant = during;
        FakeClock clock;
        PDFRequestServer server({ [&agent, &victim, plant](QString, QString) {
                                     if (plant)
                                         plant(agent, victim);
                                     // The coroutine lambda captures nothing on purpose: captures
                                     // live in the lambda object, which is gone at the end of this
                                     // statement, while the returned task lives on.
                                     return []() -> QCoro::Task<QByteArray> { co_return "%PDF"; }();
                                 },
                                    clock },
            {});
        server.watch(agent.root());

        runAsync(server.pollOnce());

        const bool done = agent.exists(agent.request(QStringLiteral("id.done")));
        const auto error = agent.read(agent.request(QStringLiteral("id.error")));
        EXPECT_EQ(done ? "done" : error ? "error: " + error->toStdString() : "none", expected);
        // The unchanged bytes show that nothing was written through a link to the victim, and the
        // listing below shows that no new file was made next to it.
        EXPECT_EQ(agent.read(victim), "untouched");
        EXPECT_EQ(QDir(agent.outside()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("victim") });
    }
}

TEST_F(PDFRequestServerTest, LeavesRequestsAloneWhenTheRequestDirectoryIsALink)
{
    // The constructor already made this directory, and a link can't be created under a name that
    // is taken.
    QDir(agent.path(QStringLiteral(".velkin/pdf"))).removeRecursively();
    QFile::link(agent.outside(), agent.path(QStringLiteral(".velkin/pdf")));
    // This write goes through the link, so the request itself lands in the outside folder as
    // id.json.
    agent.ask(QStringLiteral("id"), agent.page(QStringLiteral("page.html"), QStringLiteral("Page")),
        agent.path(QStringLiteral("page.pdf")));
    server.watch(agent.root());

    poll();

    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(agent.exists(agent.outside() + QStringLiteral("/id.json")));
    // The one file is the request, so no answer was written through the link either.
    EXPECT_EQ(QDir(agent.outside()).entryList(QDir::Files).size(), 1);
}

TEST_F(PDFRequestServerTest, PollsWhileAnyWatchOfAFolderRemains)
{
    const QString page = agent.page(QStringLiteral("page.html"), QStringLiteral("Page"));
    const auto ask = [&](const char* id) {
        agent.ask(QString::fromUtf8(id), page, agent.path(QString::fromUtf8(id) + QStringLiteral(".pdf")));
    };
    // An unwatch with no watch before it must not count against later ones. Two watches then make
    // 2 and one unwatch leaves 1, so polling goes on. The second watch spells the path with "/./"
    // and must count for the same folder.
    server.unwatch(agent.root());
    server.watch(agent.root());
    server.watch(agent.root() + QStringLiteral("/./"));
    server.unwatch(agent.root());

    ask("a");
    // Polls are 500 ms apart: at 499 ms there is no answer yet, and one more millisecond brings
    // it.
    clock.advance(499ms);
    EXPECT_EQ(answer(QStringLiteral("a")), "none");
    clock.advance(1ms);
    EXPECT_EQ(answer(QStringLiteral("a")), "done");

    // This takes the count from 1 to 0. The five seconds that follow would have room for ten
    // polls, yet the request stays unanswered.
    server.unwatch(agent.root());
    ask("b");
    clock.advance(5s);
    EXPECT_EQ(answer(QStringLiteral("b")), "none");

    // Watched again, the waiting request is answered.
    server.watch(agent.root());
    clock.advance(500ms);
    EXPECT_EQ(answer(QStringLiteral("b")), "done");
}

TEST_F(PDFRequestServerTest, AnswersEachRequestOnceWhilePollsOverlap)
{
    server.watch(agent.root());
    const QString slow = agent.page(QStringLiteral("slow.html"), QStringLiteral("Slow"));
    const QString quick = agent.page(QStringLiteral("quick.html"), QStringLiteral("Quick"));
    holds[slow] = OneShot<QByteArray>();
    agent.ask(QStringLiteral("a"), slow, agent.path(QStringLiteral("slow.pdf")));
    agent.ask(QStringLiteral("b"), quick, agent.path(QStringLiteral("quick.pdf")));

    // The first poll waits on the slow page; the next answers the other.
    clock.advance(500ms);
    clock.advance(500ms);
    EXPECT_EQ(answer(QStringLiteral("a")), "none");
    EXPECT_EQ(answer(QStringLiteral("b")), "done");

    holds[slow].resolve({});
    EXPECT_EQ(answer(QStringLiteral("a")), "done");
    clock.advance(500ms);
    // Three polls have come due by now, yet each page was printed once, the slow one first.
    EXPECT_EQ(printed, (QStringList { slow, quick }));
    EXPECT_EQ(answer(QStringLiteral("b")), "done");
}

} // namespace
} // namespace velkin
