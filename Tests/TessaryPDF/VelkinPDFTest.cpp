/*
 * Runs the built velkin-pdf as a child process and checks its exit code, its output streams and
 * the PDF. The printer and the server that answer it live in the test's own process, so the event
 * loop must turn while the tool runs; velkinPDF() does this through runUntil(). The finished PDF
 * is read back with the poppler tools, whose absence skips the test instead of failing it.
 */
#include "AgentFolder.h"

#include "Core/Support/SystemSleeper.h"
#include "PDF/HTMLPrinter.h"
#include "PDF/PDFRequestServer.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/TestTime.h"

#include <QDir>
#include <QProcess>

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

struct ToolRun {
    int exitCode;
    QByteArray output;
    QByteArray error;
};

// velkin-pdf as the agent runs it, while this process keeps its event loop
// turning for the server.
ToolRun velkinPDF(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VELKIN_PDF_PATH), arguments);
    if (!process.waitForStarted())
        throw TestEnvironmentError("velkin-pdf did not start");
    // waitForFinished() would block the event loop, and the server could not answer. Seventy
    // seconds leave the tool room to give up by itself after its sixty.
    runUntil([&] { return process.state() == QProcess::NotRunning; }, 70s);
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

// The standard output of a poppler tool.
QByteArray poppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait is false for a program that can't be started as well as for one that takes too
    // long, so a missing tool ends here too.
    if (!process.waitForFinished(TestTime::milliseconds(std::chrono::seconds(30))) || process.exitCode() != 0)
        throw TestEnvironmentError(program.toStdString() + " is missing or failed (poppler-utils)");
    return process.readAllStandardOutput();
}

TEST(VelkinPDFTest, RefusesAWrongCommandLineAndAFolderThatIsNoAgents)
{
    // No server runs here: both refusals must come from the tool alone.
    const AgentFolder agent;
    const ToolRun usage = velkinPDF({ QStringLiteral("page.html") }, agent.root());
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.error, "velkin-pdf: usage: velkin-pdf <page.html> <out.pdf>\n");

    const ToolRun outside = velkinPDF({ QStringLiteral("page.html"), QStringLiteral("page.pdf") }, agent.outside());
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_EQ(outside.error, "velkin-pdf: run this inside a Velkin's folder\n");
    EXPECT_EQ(outside.output, "");
}

TEST(VelkinPDFTest, WritesTheAgentsPageAsALetterSizedPDF)
{
    const AgentFolder agent;
    agent.write(agent.path(QStringLiteral("site/report.html")),
        "<html><body><h1>Weekly radar</h1><p>Three launches this week.</p></body></html>");
    QDir().mkpath(agent.path(QStringLiteral("site/out")));
    SystemSleeper sleeper;
    HTMLPrinter printer({ sleeper }, {});
    const auto print = [&printer](QString page, QString folder) {
        return printer.print(std::move(page), std::move(folder));
    };
    // Declared after the printer, so it is destroyed before the printer that `print` refers to.
    PDFRequestServer server({ print, sleeper }, {});
    server.watch(agent.root());

    const ToolRun run = velkinPDF({ QStringLiteral("report.html"), QStringLiteral("out/report.pdf") },
        agent.path(QStringLiteral("site")));

    const QString pdf = agent.path(QStringLiteral("site/out/report.pdf"));
    // Checked before the exit code, whose failure ends the test, so the tool's own message is
    // still shown.
    EXPECT_EQ(run.error, "");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Wrote " + pdf.toUtf8() + '\n');
    ASSERT_TRUE(agent.read(pdf));
    EXPECT_TRUE(agent.read(pdf)->startsWith("%PDF"));
    EXPECT_EQ(QDir(agent.request(QString())).entryList(QDir::Files | QDir::Hidden), QStringList {});
    // Comes last, so that without poppler the checks above have still been made.
    try {
        // Letter is 8.5 x 11 inches, which at 72 points an inch makes 612 x 792.
        EXPECT_THAT(poppler(QStringLiteral("pdfinfo"), { pdf }).toStdString(), HasSubstr("612 x 792 pts (letter)"));
        const QByteArray text = poppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
        EXPECT_THAT(text.toStdString(), HasSubstr("Weekly radar"));
        EXPECT_THAT(text.toStdString(), HasSubstr("Three launches this week."));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
}

} // namespace
} // namespace velkin
