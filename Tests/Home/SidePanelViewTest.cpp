/*
 * Checks home's side panel at three levels: the PDF preview alone, the presenters that open the
 * panel and slide the sidebar, and the whole window drawn off screen. The fixture writes real PDFs
 * of plain colours, so a single pixel tells which page, margin or column lies at a point. Opening
 * a file goes through the model or straight to the store, and a new drawing or a presenter's
 * setNow() then shows the result. Slides follow the fixture's clock, so a test has to advance it
 * before it expects the panel settled.
 */
#include "NotchStateFixture.h"

#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Notch/NotchGeometry.h"
#include "Home/Chat/HomeLists.h"
#include "Home/Chat/SidePanelPresenter.h"
#include "Home/Chat/SidebarSlidePresenter.h"
#include "Home/Chat/Views/PDFPreview.h"
#include "Home/Kit/NotchViewGeometry.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/ViewChecks.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace velkin {
namespace {

// Grey, so that a margin can be told from the red, blue and white sheets.
const QColor backdrop(28, 28, 28);

// Each channel may be off by the tolerance itself: against 28, a value of 34 passes and 35
// doesn't. Alpha is not compared.
bool nearColour(const QColor& color, const QColor& expected, int tolerance = 6)
{
    return std::abs(color.red() - expected.red()) <= tolerance && std::abs(color.green() - expected.green()) <= tolerance
        && std::abs(color.blue() - expected.blue()) <= tolerance;
}

// A PDF of small pages, each filled with its colour.
void writePDF(const QString& path, const QList<QColor>& pages)
{
    QPdfWriter writer(path);
    // Size and margins are set before the painter starts, so that they hold from the first page
    // on.
    writer.setPageSize(QPageSize(QPageSize::A6));
    writer.setPageMargins(QMarginsF());
    // Declared after the writer, so it is destroyed first and ends the document while the writer
    // still exists. The file is complete when the function returns.
    QPainter painter(&writer);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        // Starting the painter has opened the first page already. Two colours need one newPage();
        // calling it for the first as well would put an empty page in front.
        if (index > 0)
            writer.newPage();
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), pages[index]);
    }
}

// An agent whose folder holds a red and blue PDF, a file that is not a
// PDF, and whose last run made the PDF.
class SidePanelViewTest : public NotchStateTest {
protected:
    SidePanelViewTest()
    {
        QDir(root.path()).mkdir(QStringLiteral("agent"));
        writePDF(inFolder(QStringLiteral("report.pdf")), { Qt::red, Qt::blue });
        QFile broken(inFolder(QStringLiteral("broken.pdf")));
        broken.open(QIODevice::WriteOnly);
        broken.write("x");
        model.setFinishedHomeTour(true);
    }

    QString inFolder(const QString& name) const { return root.filePath(QStringLiteral("agent/") + name); }

    // The run names its file relative to the agent's folder, so folderPath must be set for the
    // panel to find the PDF.
    QUuid showAgent()
    {
        WozzleProfile profile = fixture::profile();
        profile.folderPath = root.filePath(QStringLiteral("agent"));
        WozzleWork work = fixture::work(WozzleWork::State::Done);
        work.files = { WozzleFile(QStringLiteral("report.pdf"), WozzleFile::Kind::Pdf) };
        return show(fixture::agentChat({ fixture::runMessage(work) }, profile));
    }

    // Takes the item over, and it is gone afterwards: whatever a test wants to read from a view,
    // it must read before this call. The picture is as large as the view, so points serve as pixel
    // positions.
    static QImage grab(std::unique_ptr<QQuickItem> item, const QSizeF& size)
    {
        item->setSize(size);
        return OffscreenSnapshot::grab(std::move(item), { size.toSize(), 1, Qt::transparent });
    }

    // Builds the window anew for each picture, so what it shows comes from the model, the lists
    // and the clock and not from an earlier drawing.
    QImage drawWindow()
    {
        return grab(Views::make(engine, QStringLiteral("Home"), QStringLiteral("HomeWindowView"),
                        { { QStringLiteral("state"), QVariant::fromValue(&model) },
                            { QStringLiteral("clock"), QVariant::fromValue(&frames) },
                            { QStringLiteral("lists"), QVariant::fromValue(&lists) },
                            { QStringLiteral("geometry"), QVariant::fromValue(NotchViewGeometry::of(notch, home)) } }),
            home.windowSize());
    }

    // A point of the body, in a picture of the window.
    QColor at(const QImage& image, double x, double bodyY) const
    {
        return image.pixelColor(QPointF(x, home.neckHeight() + bodyY).toPoint());
    }

    QTemporaryDir root;
    // The order of these members matters, since they are initialised from top to bottom: the notch
    // needs the screen, home needs both, and the warnings need the engine.
    const QRectF screen { 0, 0, 1600, 1000 };
    const NotchGeometry notch { screen, 0, std::nullopt };
    const HomeGeometry home { screen, screen.adjusted(0, 0, 0, -24), 0, notch.introBarFrame().width(), std::nullopt };
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FrameClock frames { clock };
    HomeLists lists { { model, clock, Calendar(QTimeZone::utc()) } };
};

TEST_F(SidePanelViewTest, ThePreviewReadsOnlyANewFileAndScrollsItsPagesFittedToTheWidth)
{
    // A width of 316 leaves 300 for a page between margins of 8.
    const QSizeF view(316, 400);
    auto preview = std::make_unique<PDFPreview>();
    preview->setBackdrop(backdrop);
    preview->setSize(view);
    QSignalSpy read(preview.get(), &PDFPreview::documentChanged);
    preview->setUrl(QUrl::fromLocalFile(inFolder(QStringLiteral("report.pdf"))));
    // Setting the same URL again must not read the file a second time, hence the count of 1.
    preview->setUrl(QUrl::fromLocalFile(inFolder(QStringLiteral("report.pdf"))));
    EXPECT_EQ(read.count(), 1);
    EXPECT_EQ(preview->pageCount(), 2);

    auto scrolled = std::make_unique<PDFPreview>();
    scrolled->setBackdrop(backdrop);
    scrolled->setSize(view);
    scrolled->setUrl(preview->url());
    // Far past the end, to be held at the last position. A page is 420 * 300 / 297 = 424.24 high,
    // so the content is 8 + 2 * 432.24 = 872.48, and less the view's 400 that leaves 472.48.
    scrolled->setContentY(1e6);
    // Two A6 pages (297 x 420) fitted to 300 points, with the margins.
    EXPECT_NEAR(scrolled->contentY(), 8 + 2 * (420.0 * 300 / 297 + 8) - view.height(), 1);

    // At x 3 the point lies in the margin of 8, at x 158 in the middle of the sheet. The first
    // page runs from 8 to about 432, so y 200 is on it.
    const QImage top = grab(std::move(preview), view);
    EXPECT_TRUE(nearColour(top.pixelColor(3, 200), backdrop)) << top.pixelColor(3, 200).name().toStdString();
    EXPECT_TRUE(nearColour(top.pixelColor(158, 200), Qt::red)) << top.pixelColor(158, 200).name().toStdString();
    // Scrolled by 472.48, y 200 shows the content at about 672, inside the second page, which runs
    // from about 440 to 864.
    const QImage bottom = grab(std::move(scrolled), view);
    EXPECT_TRUE(nearColour(bottom.pixelColor(158, 200), Qt::blue)) << bottom.pixelColor(158, 200).name().toStdString();

    // A file that is not a PDF leaves the backdrop alone.
    auto broken = std::make_unique<PDFPreview>();
    broken->setBackdrop(backdrop);
    broken->setUrl(QUrl::fromLocalFile(inFolder(QStringLiteral("broken.pdf"))));
    EXPECT_EQ(broken->pageCount(), 0);
    const QImage empty = grab(std::move(broken), view);
    EXPECT_TRUE(nearColour(empty.pixelColor(158, 200), backdrop)) << empty.pixelColor(158, 200).name().toStdString();
}

TEST_F(SidePanelViewTest, TheToggleShowsTheNewestPDFAndTheButtonsExpandAndClose)
{
    showAgent();
    SidePanelPresenter panel;
    panel.setState(&model);
    QSignalSpy changed(&panel, &SidePanelPresenter::fileChanged);
    EXPECT_TRUE(panel.url().isEmpty());
    EXPECT_TRUE(model.showsSidePanelToggle());

    panel.showNewestPDF();
    EXPECT_EQ(panel.url(), QUrl::fromLocalFile(QFileInfo(inFolder(QStringLiteral("report.pdf"))).canonicalFilePath()));
    EXPECT_EQ(panel.fileName(), QStringLiteral("report.pdf"));
    EXPECT_FALSE(model.showsSidePanelToggle());
    panel.toggleExpanded();
    EXPECT_TRUE(model.isSidePanelExpanded());
    // Expanding changes the panel's width and not its file, so the signal has come only once.
    EXPECT_EQ(changed.count(), 1);

    // Closing also undoes the expansion, so that the next file doesn't open over the whole body.
    panel.close();
    EXPECT_TRUE(panel.url().isEmpty());
    EXPECT_FALSE(model.isSidePanelExpanded());
    EXPECT_TRUE(model.showsSidePanelToggle());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(SidePanelViewTest, ThePanelTakesTheSidebarsPlaceAndTheWholeBodyWhenExpanded)
{
    const QUuid chat = showAgent();
    store->setSidePanelFile(QStringLiteral("report.pdf"), chat);
    const double width = home.bodySize().width();
    // The panel's share of the body, but no less than its minimum width. The points below are
    // measured from the body's right edge, where the panel sits.
    const double panel = std::max(width * HomeLayout::sidePanelShare, HomeLayout::sidePanelMinimumWidth);

    // Once the sidebar has slid out of the way.
    advance(120);
    const QImage live = drawWindow();
    EXPECT_EQ(warnings.take(), QStringList());
    EXPECT_TRUE(nearColour(at(live, width - panel / 2, 300), Qt::red)) << at(live, width - panel / 2, 300).name().toStdString();
    // No sidebar: the chat's column reaches the body's left edge.
    EXPECT_TRUE(nearColour(at(live, 30, 300), Colors::fromHexOrBlue(HomeInk::content)))
        << at(live, 30, 300).name().toStdString();

    // Drawn statically, the panel shows a blank white sheet where the red page was.
    model.setDrawsStatically(true);
    const QImage still = drawWindow();
    EXPECT_TRUE(nearColour(at(still, width - panel / 2, 300), Qt::white));
    // The panel's own ink shows in the margin left of the sheet.
    EXPECT_TRUE(nearColour(at(still, width - panel + 4, 300), Colors::fromHexOrBlue(HomeInk::sidePanel)))
        << at(still, width - panel + 4, 300).name().toStdString();

    // The sheet now covers a point near the body's left side too.
    model.setSidePanelExpanded(true);
    const QImage expanded = drawWindow();
    EXPECT_TRUE(nearColour(at(expanded, 150, 400), Qt::white)) << at(expanded, 150, 400).name().toStdString();
    EXPECT_EQ(warnings.take(), QStringList());
}

// The sidebar slides out to the leading edge while fading as a panel
// shows, and back as it goes, eased out over 0.12 s from that moment. At
// once with reduced motion.
TEST_F(SidePanelViewTest, TheSidebarSlidesOutOfThePanelsWayAndBack)
{
    const QUuid chat = showAgent();
    SidebarSlidePresenter slide;
    slide.setState(&model);
    slide.setNow(now());
    EXPECT_TRUE(slide.showsSidebar());
    struct Frame {
        int milliseconds;
        double shift;
        double opacity;
    };
    // Times are counted from `from`, and the presenter is set to each in turn. The parameter
    // `frames` hides the fixture's clock of the same name. The sidebar has to count as shown
    // exactly as long as any opacity is left.
    const auto expectFrames = [&](const QDateTime& from, const QList<Frame>& frames) {
        for (const Frame& frame : frames) {
            slide.setNow(from.addMSecs(frame.milliseconds));
            EXPECT_NEAR(slide.sidebarShift(), frame.shift, 0.01) << frame.milliseconds << " ms";
            EXPECT_NEAR(slide.sidebarOpacity(), frame.opacity, 0.001) << frame.milliseconds << " ms";
            EXPECT_EQ(slide.showsSidebar(), frame.opacity > 0) << frame.milliseconds << " ms";
        }
    };

    store->setSidePanelFile(QStringLiteral("report.pdf"), chat);
    // At 60 of 120 ms the eased part is 1 - 0.5 * 0.5 * 0.5 = 0.875, a shift of 264.25 out of 302,
    // and the opacity is what remains, 0.125.
    const QDateTime opened = now();
    // Half the time: eased out, seven eighths of the way.
    expectFrames(opened, { { 0, 0, 1 }, { 60, 302 * 0.875, 0.125 }, { 120, 302, 0 }, { 500, 302, 0 } });
    EXPECT_EQ(slide.animationEnd(), opened.addMSecs(120));

    // Well past the end of the first slide, so the way back starts from the full 302.
    advance(1000);
    model.closeSidePanel();
    const QDateTime closed = now();
    expectFrames(closed, { { 0, 302, 0 }, { 60, 302 * 0.125, 0.875 }, { 120, 0, 1 } });

    // Set before the panel opens again: the frame at 0 ms must already be the final one.
    model.setReduceMotion(true);
    advance(1000);
    store->setSidePanelFile(QStringLiteral("report.pdf"), chat);
    expectFrames(now(), { { 0, 302, 0 } });
}

// Half-way, the sidebar is drawn over the page column that has already
// taken its place.
TEST_F(SidePanelViewTest, TheSlidingSidebarShowsOverThePageColumn)
{
    const QUuid chat = showAgent();
    // Under the open chat's row text, left and further right.
    const double rowY = HomeLayout::listTop + 54;
    // Tells the open chat's row from the greys around it, in which blue hardly exceeds red.
    const auto bluish = [](const QColor& color) { return color.blue() > color.red() + 20; };
    advance(1000); // the row has arrived
    EXPECT_TRUE(bluish(at(drawWindow(), 20, rowY)));

    store->setSidePanelFile(QStringLiteral("report.pdf"), chat);
    // The clock hasn't moved since the file was set, so this is the slide's first frame.
    EXPECT_TRUE(bluish(at(drawWindow(), 150, rowY))) << "in place at first";
    // After 20 ms a sixth of the time is gone and the eased part is 1 - (5/6)^3, about 0.42, a
    // shift of some 127. So x 20 shows what was at 147, still in the row, while x 200 would need
    // 327, beyond the 302 that the sidebar travels.
    advance(20);
    const QImage sliding = drawWindow();
    EXPECT_TRUE(bluish(at(sliding, 20, rowY))) << at(sliding, 20, rowY).name().toStdString();
    EXPECT_FALSE(bluish(at(sliding, 200, rowY))) << "shifted left";
    // Together with the 20 ms before, this makes the full 120, and only the page column is left.
    advance(100);
    EXPECT_TRUE(nearColour(at(drawWindow(), 20, rowY), Colors::fromHexOrBlue(HomeInk::content)));
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
