/*
 * Checks that opening a web page in the browser ends in one result: the callback link, a
 * cancellation or a failure to start. Each test starts open() as a task, which stays pending until
 * deliver(), cancel(), the ten-minute limit, a second open() or the sheet's destruction ends it. A
 * fake clock moves the time, and the fixture records the URLs handed to the browser.
 */
#include "TessaryApp/WebSheet.h"

#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/StartedTask.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QUrl page(QStringLiteral("https://velkin.example/v1/auth/google/start?state=s"));
const QString callback(QStringLiteral("velkin://signed-in?state=s&ticket=t"));

WebSheetResult cancelled() { return { WebSheetResult::Cancelled {} }; }

class WebSheetTest : public ::testing::Test {
protected:
    void SetUp() override { ensureCoreApplication(); }

    std::unique_ptr<WebSheet> makeSheet(bool browserStarts = true)
    {
        // The launcher lambda captures the fixture, so a sheet must not outlive it; the tests keep
        // their sheets in locals.
        return std::make_unique<WebSheet>(WebSheet::Dependencies {
                                              [this, browserStarts](const QUrl& url) {
                                                  opened.append(url);
                                                  return browserStarts;
                                              },
                                              clock },
            WebSheet::Config { std::chrono::minutes(10) });
    }

    QList<QUrl> opened;
    FakeClock clock;
};

// However a page ends, its caller resumes once, with the first ending; the
// endings that come later change nothing.
TEST_F(WebSheetTest, TheFirstEndingWinsAndTheOthersChangeNothing)
{
    const struct {
        const char* name;
        std::function<void(WebSheet&, FakeClock&)> end;
        WebSheetResult result;
    } cases[] = {
        { "callback", [](WebSheet& sheet, FakeClock&) { EXPECT_TRUE(sheet.deliver(callback)); },
            { WebSheetResult::Callback { callback } } },
        { "cancel", [](WebSheet& sheet, FakeClock&) { sheet.cancel(); }, cancelled() },
        { "time-out", [](WebSheet&, FakeClock& clock) { clock.advance(std::chrono::minutes(10)); }, cancelled() },
    };
    for (const auto& [name, end, result] : cases) {
        SCOPED_TRACE(name);
        auto sheet = makeSheet();
        StartedTask<WebSheetResult> open(sheet->open(page));
        // Nine of the ten minutes pass and the page still waits; the time-out case then adds ten,
        // reaching minute 19, past the limit.
        clock.advance(std::chrono::minutes(9));
        ASSERT_FALSE(open.isDone());

        end(*sheet, clock);

        ASSERT_TRUE(open.isDone());
        EXPECT_EQ(open.result(), result);
        EXPECT_FALSE(sheet->deliver(callback));
        sheet->cancel();
        // After an early ending at minute nine, a timer left behind would still be pending or fire
        // here; the count of zero shows it is gone.
        clock.advance(std::chrono::minutes(20));
        EXPECT_EQ(clock.pendingSleeps(), 0);
    }
    // The fixture is shared by the three cases, so the list holds one page from each.
    EXPECT_EQ(opened, QList<QUrl>({ page, page, page }));
}

TEST_F(WebSheetTest, ASecondPageCancelsTheFirstAndGetsTheLink)
{
    auto sheet = makeSheet();
    StartedTask<WebSheetResult> first(sheet->open(page));
    StartedTask<WebSheetResult> second(sheet->open(page));

    ASSERT_TRUE(first.isDone());
    EXPECT_EQ(first.result(), cancelled());
    // Both calls opened the same URL, so the link goes to the page still waiting, not to a
    // matching address.
    EXPECT_TRUE(sheet->deliver(callback));
    EXPECT_EQ(second.result(), (WebSheetResult { WebSheetResult::Callback { callback } }));
}

TEST_F(WebSheetTest, ABrowserThatDoesNotStartFailsAndAGoneSheetCancels)
{
    auto refusing = makeSheet(false);
    StartedTask<WebSheetResult> refused(refusing->open(page));
    ASSERT_TRUE(refused.isDone());
    EXPECT_EQ(refused.result(), (WebSheetResult { WebSheetResult::Failed {} }));

    auto sheet = makeSheet();
    StartedTask<WebSheetResult> open(sheet->open(page));
    // The task outlives the sheet here, so its result must stay readable after the sheet is
    // destroyed.
    sheet.reset();
    ASSERT_TRUE(open.isDone());
    EXPECT_EQ(open.result(), cancelled());
}

TEST_F(WebSheetTest, ALinkWithNoPageWaitingGoesNowhere)
{
    auto sheet = makeSheet();
    EXPECT_FALSE(sheet->deliver(callback));
    sheet->cancel();
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
} // namespace velkin
