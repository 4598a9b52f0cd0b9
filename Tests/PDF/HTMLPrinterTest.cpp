/*
 * Prints real pages through HTMLPrinter and checks the bytes that come back by loading them into
 * QPdfDocument, as text and as rendered pixels. The fixture holds the agent folder, the printer
 * and the document reader; a test writes its page, waits for the print through runAsync, then
 * calls open before it looks at the PDF. Failures are checked through the HTMLPrinterError that
 * the awaited task throws.
 */
#include "AgentFolder.h"

#include "Core/Support/SystemSleeper.h"
#include "PDF/HTMLPrinter.h"
#include "PDF/HTMLPrinterError.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QTcpServer>

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// Pages come out of the engine within seconds, but its first start is slow.
constexpr auto printWatchdog = 60s;

// Members are built in the order they are declared and destroyed in reverse, so the sleeper has to
// stay above the printer that is given it.
class HTMLPrinterTest : public ::testing::Test {
protected:
    // Reads the PDF back.
    void open(const QByteArray& document)
    {
        // QBuffer points at the byte array instead of copying it, and the PDF document reads from
        // the buffer after this call. Both are therefore members and not locals.
        m_document = document;
        m_buffer.setBuffer(&m_document);
        m_buffer.open(QIODevice::ReadOnly);
        pdf.load(&m_buffer);
        ASSERT_EQ(pdf.status(), QPdfDocument::Status::Ready);
    }

    std::string text(int page) { return pdf.getAllText(page).text().toStdString(); }

    AgentFolder agent;
    SystemSleeper sleeper;
    HTMLPrinter printer { { sleeper }, {} };
    QPdfDocument pdf;

private:
    QByteArray m_document;
    QBuffer m_buffer;
};

TEST_F(HTMLPrinterTest, PrintsLetterPagesWithHalfInchMarginsAndBackgrounds)
{
    // The forced break gives a second page, so size and text are also checked past the first.
    agent.write(agent.path(QStringLiteral("report.html")),
        "<html><body style=\"margin: 0; background: #cc0000\">"
        "<h1>Quarterly numbers</h1>"
        "<div style=\"break-before: page\">Second page</div>"
        "</body></html>");

    const QByteArray document = runAsync(printer.print(agent.path(QStringLiteral("report.html")), agent.root()),
        printWatchdog);

    ASSERT_TRUE(document.startsWith("%PDF"));
    open(document);
    ASSERT_EQ(pdf.pageCount(), 2);
    // Letter is 8.5 by 11 inches, which at 72 points to the inch is 612 by 792.
    EXPECT_EQ(pdf.pagePointSize(0), QSizeF(612, 792));
    EXPECT_EQ(pdf.pagePointSize(1), QSizeF(612, 792));
    EXPECT_THAT(text(0), HasSubstr("Quarterly numbers"));
    EXPECT_THAT(text(1), HasSubstr("Second page"));

    // One pixel per point: the background fills the page inside the 36-point
    // margins, where nothing is drawn.
    const QImage picture = pdf.render(0, QSize(612, 792));
    EXPECT_EQ(picture.pixelColor(306, 600).name(), QStringLiteral("#cc0000"));
    // The far margins begin at 612 - 36 = 576 and 792 - 36 = 756, so (37, 37) and (574, 754) lie
    // just inside opposite corners.
    EXPECT_EQ(picture.pixelColor(37, 37).name(), QStringLiteral("#cc0000"));
    EXPECT_EQ(picture.pixelColor(574, 754).name(), QStringLiteral("#cc0000"));
    // One point halfway along each side, just within the margin: 35 is below 36, while 577 and 757
    // are past 576 and 756.
    for (const QPoint margin : { QPoint(35, 396), QPoint(306, 35), QPoint(577, 396), QPoint(306, 757) })
        EXPECT_EQ(picture.pixelColor(margin).alpha(), 0) << margin.x() << "," << margin.y();
}

// The page may show what its folder holds, and nothing else: no other local
// file, directly or through a link in the folder, and nothing from the
// network.
TEST_F(HTMLPrinterTest, ReadsNothingOutsideTheAgentsFolder)
{
    // A real listener counts connections, so a request is noticed even when its reply would leave
    // no trace in the PDF.
    QTcpServer network;
    ASSERT_TRUE(network.listen(QHostAddress::LocalHost));
    int requests = 0;
    QObject::connect(&network, &QTcpServer::newConnection, [&] { ++requests; });
    agent.write(agent.outside() + QStringLiteral("/secret.html"), "<p>Secret words</p>");
    agent.write(agent.path(QStringLiteral("parts/inside.html")), "<p>Inside words</p>");
    QFile::link(agent.outside() + QStringLiteral("/secret.html"), agent.path(QStringLiteral("parts/linked.html")));
    agent.write(agent.path(QStringLiteral("page.html")),
        QStringLiteral("<html><body><h1>Page</h1>"
                       "<iframe src=\"parts/inside.html\"></iframe>"
                       "<iframe src=\"parts/linked.html\"></iframe>"
                       "<iframe src=\"file://%1/secret.html\"></iframe>"
                       "<img src=\"http://127.0.0.1:%2/picture.png\">"
                       "<script>fetch('http://127.0.0.1:%2/data')</script>"
                       "</body></html>")
            .arg(agent.outside())
            .arg(network.serverPort())
            .toUtf8());

    const QByteArray document = runAsync(printer.print(agent.path(QStringLiteral("page.html")), agent.root()),
        printWatchdog);

    open(document);
    // The allowed frame has to appear, or the missing secret would only show that no frame was
    // loaded.
    EXPECT_THAT(text(0), HasSubstr("Inside words"));
    EXPECT_THAT(text(0), Not(HasSubstr("Secret")));
    EXPECT_EQ(requests, 0);
}

TEST_F(HTMLPrinterTest, SaysWhyAPageDidNotLoad)
{
    try {
        runAsync(printer.print(agent.path(QStringLiteral("missing.html")), agent.root()), printWatchdog);
        // FAIL ends the test here, so a print that succeeds can't slip past the checks in the
        // handler.
        FAIL() << "a missing page printed";
    } catch (const HTMLPrinterError& error) {
        EXPECT_EQ(error.reason(), HTMLPrinterError::Reason::LoadFailed);
        EXPECT_THAT(error.message().toStdString(), HasSubstr("FILE_NOT_FOUND"));
    }
}

// This printer gets a fake clock, so the 15 seconds pass without a real wait.
TEST_F(HTMLPrinterTest, GivesUpWhenLoadingAndPrintingTakeLongerThanTheLimit)
{
    FakeClock clock;
    HTMLPrinter limited({ clock }, { .pageLimit = 15s });
    const QString page = agent.page(QStringLiteral("page.html"), QStringLiteral("Page"));

    auto printing = limited.print(page, agent.root());
    // One millisecond short of 15 seconds the task must still be pending; the next step reaches
    // the limit exactly.
    clock.advance(14999ms);
    EXPECT_FALSE(printing.isReady());
    clock.advance(1ms);

    try {
        runAsync(std::move(printing));
        FAIL() << "the page printed after the limit";
    } catch (const HTMLPrinterError& error) {
        EXPECT_EQ(error.reason(), HTMLPrinterError::Reason::TimedOut);
        EXPECT_EQ(error.message(), QStringLiteral("The page didn't load within 15 seconds."));
    }
}

} // namespace
} // namespace velkin
