/*
 * Runs PDFCommand against a temporary agent folder and checks its exit code, its message and the
 * files it leaves. Both sides talk through files in .velkin/pdf: the command writes a .json
 * request, and an answer with the same base name ends in .done or .error. run() hands the command
 * a pause that calls `application` and then advances the fake clock. A test therefore sets up its
 * answer first with answerWith(), or leaves it out to let the time limit pass.
 */
#include "Core/JSON/JSONText.h"
#include "Core/Wozzles/PDFRequest.h"
#include "TessaryPDF/PDFCommand.h"
#include "TestSupport/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using Outcome = PDFCommand::Outcome;

// The tool in an agent folder, with the application played by whatever the
// test puts in `application`: it runs at each of the tool's pauses, after
// which virtual time moves on by the pause.
class PDFCommandTest : public ::testing::Test {
protected:
    // Leaves .velkin/pdf uncreated, so that a test can check that nothing made it or put a plain
    // file in its place.
    PDFCommandTest()
    {
        QDir().mkpath(root + QStringLiteral("/.velkin"));
        QDir().mkpath(root + QStringLiteral("/site/pages"));
    }

    Outcome run(const QStringList& arguments, const QString& folder)
    {
        return PDFCommand::run(arguments,
            { .currentFolder = folder, .clock = clock, .pause = [this](std::chrono::milliseconds duration) {
                 // Runs before the clock moves, so an answer written here is already there when
                 // the command looks again. Empty means nobody answers.
                 if (application)
                     application();
                 clock.advance(duration);
             } });
    }

    QString requests() const { return root + QStringLiteral("/.velkin/pdf"); }
    QStringList requestFiles() const { return QDir(requests()).entryList(QDir::Files); }

    // Answers the one request there is with the files given (name suffix to
    // content), and keeps what it asked for.
    void answerWith(QList<std::pair<QString, QByteArray>> answers)
    {
        application = [this, answers] {
            const QStringList waiting = QDir(requests()).entryList({ QStringLiteral("*.json") });
            // Called at each pause, so it has to do nothing once the request is answered: the
            // removal below leaves no .json, and a second call returns here.
            if (waiting.size() != 1)
                return;
            QFile file(requests() + u'/' + waiting.first());
            file.open(QIODevice::ReadOnly);
            asked = PDFRequest::fromJson(JSONText::read(file.readAll()));
            file.remove();
            const QString id = QFileInfo(waiting.first()).completeBaseName();
            for (const auto& [suffix, content] : answers) {
                QFile answer(requests() + u'/' + id + suffix);
                // Opening creates the file even for empty content, which is all the tests put in a
                // .done.
                answer.open(QIODevice::WriteOnly);
                answer.write(content);
            }
        };
    }

    QTemporaryDir folder;
    // canonicalFilePath() gives an empty string for a path that doesn't exist, and the agent
    // folder isn't made yet, so /agent is added afterwards. Needs `folder` declared first.
    const QString root = QFileInfo(folder.path()).canonicalFilePath() + QStringLiteral("/agent");
    std::function<void()> application;
    std::optional<PDFRequest> asked;
    FakeClock clock;
};

TEST_F(PDFCommandTest, RefusesAnythingButTwoArguments)
{
    for (const QStringList& arguments : { QStringList {}, QStringList { QStringLiteral("page.html") },
             QStringList { QStringLiteral("a.html"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf") } })
        EXPECT_EQ(run(arguments, root),
            (Outcome { 2, QStringLiteral("velkin-pdf: usage: velkin-pdf <page.html> <out.pdf>") }))
            << arguments.size();
    EXPECT_FALSE(QFileInfo::exists(requests()));
}

TEST_F(PDFCommandTest, RefusesToRunOutsideAnAgentFolder)
{
    const QString elsewhere = folder.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);

    EXPECT_EQ(run({ QStringLiteral("page.html"), QStringLiteral("page.pdf") }, elsewhere),
        (Outcome { 1, QStringLiteral("velkin-pdf: run this inside a Velkin's folder") }));
    // Lists hidden entries too, so that a .velkin made by mistake in either folder would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList { QStringLiteral("agent"), QStringLiteral("elsewhere") }));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList {});
}

TEST_F(PDFCommandTest, AsksFromASubfolderWithPathsResolvedThere)
{
    answerWith({ { QStringLiteral(".done"), {} } });

    // The fixture makes site/pages but not site/work. Taken from there, `../pages/./report.html`
    // has to arrive in the request as site/pages/report.html.
    const Outcome outcome = run({ QStringLiteral("../pages/./report.html"), QStringLiteral("out/report.pdf") },
        root + QStringLiteral("/site/work"));

    EXPECT_EQ(outcome, (Outcome { 0, QStringLiteral("Wrote ") + root + QStringLiteral("/site/work/out/report.pdf") }));
    EXPECT_EQ(asked,
        (PDFRequest {
            root + QStringLiteral("/site/pages/report.html"), root + QStringLiteral("/site/work/out/report.pdf") }));
    // answerWith() took away the .json, so an empty folder means the command removed the .done.
    EXPECT_EQ(requestFiles(), QStringList {});
}

TEST_F(PDFCommandTest, ReportsTheApplicationsAnswer)
{
    // An error's text is passed on behind the tool's name, an empty one is replaced by a stock
    // text, and .done wins over .error.
    const struct {
        const char* why;
        QList<std::pair<QString, QByteArray>> answers;
        Outcome expected;
    } cases[] = {
        { "an error", { { QStringLiteral(".error"), "The page couldn't be printed to a PDF." } },
            { 1, QStringLiteral("velkin-pdf: The page couldn't be printed to a PDF.") } },
        { "an empty error", { { QStringLiteral(".error"), {} } },
            { 1, QStringLiteral("velkin-pdf: printing failed") } },
        { "both answers", { { QStringLiteral(".error"), "no" }, { QStringLiteral(".done"), {} } },
            { 0, QStringLiteral("Wrote ") + root + QStringLiteral("/page.pdf") } },
    };
    for (const auto& [why, answers, expected] : cases) {
        answerWith(answers);
        EXPECT_EQ(run({ QStringLiteral("page.html"), QStringLiteral("page.pdf") }, root), expected) << why;
        // The answer read is removed.
        EXPECT_EQ(requestFiles().filter(expected.exitCode == 0 ? QStringLiteral(".done") : QStringLiteral(".error")),
            QStringList {}) << why;
        QDir(requests()).removeRecursively();
    }
}

TEST_F(PDFCommandTest, GivesUpAfterSixtySecondsAndLeavesTheRequest)
{
    const Outcome outcome = run({ QStringLiteral("page.html"), QStringLiteral("page.pdf") }, root);

    EXPECT_EQ(outcome,
        (Outcome { 1, QStringLiteral("velkin-pdf: Velkin didn't answer within 60 seconds. Is it running?") }));
    // Exactly sixty: pauses of 7 seconds, with the last not cut short, would make it 63.
    EXPECT_EQ(clock.elapsed(), 60s);
    ASSERT_EQ(requestFiles().size(), 1);
    EXPECT_TRUE(requestFiles().first().endsWith(QStringLiteral(".json")));
}

TEST_F(PDFCommandTest, SaysWhyTheRequestCouldNotBeWritten)
{
    // A plain file where the folder belongs stops root as well, which taking away permissions
    // would not.
    QFile blocker(requests());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));

    const Outcome outcome = run({ QStringLiteral("page.html"), QStringLiteral("page.pdf") }, root);

    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.line.toStdString(), ::testing::StartsWith("velkin-pdf: couldn't write the request: "));
    // A reason has to follow the prefix; its wording is left open.
    EXPECT_GT(outcome.line.size(), QStringLiteral("velkin-pdf: couldn't write the request: ").size());
}

} // namespace
} // namespace velkin
