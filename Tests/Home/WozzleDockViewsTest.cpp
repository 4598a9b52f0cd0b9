#include "AccessibleTree.h"

#include "Core/Presence/DockCardRules.h"
#include "Core/Presence/DockCopy.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Support/ReferenceDate.h"
#include "Core/Support/UuidText.h"
#include "Core/Wozzles/WozzleBlink.h"
#include "Core/Wozzles/WozzleChatFixture.h"
#include "Home/Dock/DockCardPresenter.h"
#include "Home/Dock/DockColumnPresenter.h"
#include "Home/Dock/DockPanelWindow.h"
#include "Home/Dock/WozzleDockState.h"
#include "Home/Dock/WozzleDockWindows.h"
#include "SharedUI/FileThumbnail.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "SharedUI/WozzleFace.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/ViewChecks.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

bool nearDockColour(const QColor& color, const QColor& expected, int tolerance = 12)
{
    return std::abs(color.red() - expected.red()) <= tolerance && std::abs(color.green() - expected.green()) <= tolerance
        && std::abs(color.blue() - expected.blue()) <= tolerance;
}

// Two docked agents on a 400 x 400 screen; the first has a finished run with
// files in its real folder and two questions. Their ids are fixed, and so
// are their blinks: Shippy's eyes shut every 5.079 s, Research's every
// 5.4 s, a period that ends on the clock's first moment.
class WozzleDockViewsTest : public ::testing::Test {
protected:
    WozzleDockViewsTest()
    {
        write(u"report.pdf"_s);
        write(u"notes.txt"_s);
        QFile::link(u"/etc/hostname"_s, folder.filePath(u"outside.txt"_s));
        WozzleWork run = fixture::work(WozzleWork::State::Done);
        run.files = { WozzleFile(u"gone.png"_s), WozzleFile(u"report.pdf"_s), WozzleFile(u"outside.txt"_s),
            WozzleFile(u"notes.txt"_s) };
        run.questions = { u"What's the product called?"_s, u"Who is the email for?"_s };
        WozzleProfile profile = fixture::profile(u"Shippy"_s);
        profile.folderPath = folder.path();
        shippy = fixture::agentChat({ fixture::runMessage(run, u"Shipped it."_s) }, profile);
        shippy.id = QUuid::fromRfc4122(QByteArray(16, '\xFF'));
        research.id = QUuid::fromRfc4122(QByteArray(7, char(200)) + QByteArray(9, '\0'));
        dock.setVisibleFrame({ 0, 0, 400, 400 });
        dock.update({ shippy, research });
    }

    void write(const QString& name)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    void hoverFirstFace() { dock.pointerMoved(dock.layout().faceCentre(0), false, clock.now()); }

    QImage draw(const QString& view, QSizeF size = {})
    {
        auto item = Views::make(engine, u"Home"_s, view,
            { { u"state"_s, QVariant::fromValue(&state) }, { u"clock"_s, QVariant::fromValue(&frames) } });
        if (size.isEmpty())
            size = { item->implicitWidth(), item->implicitHeight() };
        item->setSize(size);
        return OffscreenSnapshot::grab(std::move(item), { size.toSize(), 1, Qt::transparent });
    }

    QTemporaryDir temporary;
    QDir folder { temporary.path() };
    FakeClock clock;
    Chat shippy;
    Chat research = fixture::agentChat({}, fixture::profile(u"Research"_s));
    WozzleDock dock;
    WozzleDockState state { dock, clock, Calendar(QTimeZone::utc()) };
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FrameClock frames { clock };
};

TEST_F(WozzleDockViewsTest, TheColumnAndTheCardDrawEveryStateWithoutAWarning)
{
    const QImage column = draw(u"WozzleDockColumnView"_s);
    EXPECT_EQ(column.size(), QSize(66, 136));
    // The pill over two faces, 23 points below the top of the screen.
    EXPECT_TRUE(nearDockColour(column.pixelColor(18, 14), QColor(0x3A, 0x3A, 0x3C))) << qPrintable(column.pixelColor(18, 14).name());

    hoverFirstFace();
    const QList<std::function<void()>> states {
        [] {},
        [this] { dock.toggleHistory(); },
        [this] { dock.typing(u"make it shorter"_s, shippy.id); },
        [this] {
            dock.setListeningChatID(shippy.id);
            dock.setAudioLevel(0.6);
        },
    };
    for (const auto& change : states) {
        change();
        const QImage card = draw(u"WozzleDockCardHost"_s, { 304, 600 });
        // The card's own dark fill below its header.
        EXPECT_TRUE(nearDockColour(card.pixelColor(40, 80), QColor(0x1F, 0x21, 0x22))) << qPrintable(card.pixelColor(40, 80).name());
    }
    dock.togglePill();
    const QImage folded = draw(u"WozzleDockColumnView"_s);
    EXPECT_EQ(folded.size(), QSize(66, 29));
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(WozzleDockViewsTest, TheColumnPlacesThePillAndTheFacesInItsOwnPoints)
{
    DockColumnPresenter column;
    column.setState(&state);
    EXPECT_EQ(column.size(), QSizeF(66, 135.5));
    EXPECT_EQ(column.pillCentre(), QPointF(33, 14.5));
    QAbstractItemModel& faces = *column.faces();
    ASSERT_EQ(faces.rowCount(), 2);
    const auto centre = [&](int row) {
        const QHash<int, QByteArray> roles = faces.roleNames();
        return QPointF(faces.data(faces.index(row, 0), roles.key("centreX")).toDouble(),
            faces.data(faces.index(row, 0), roles.key("centreY")).toDouble());
    };
    EXPECT_EQ(centre(0), QPointF(33, 55.5));
    EXPECT_EQ(centre(1), QPointF(33, 102.5));

    dock.togglePill();
    EXPECT_EQ(faces.rowCount(), 0);
    EXPECT_TRUE(column.isCollapsed());
}

// The column stands still between blinks: it asks for one frame just past
// the next moment any shown face shuts or opens its eyes, and none while the
// faces are folded away or drawn still.
TEST_F(WozzleDockViewsTest, TheColumnAsksForAFrameOnlyAtTheNextBlinksEdge)
{
    DockColumnPresenter column;
    column.setState(&state);
    const auto eyes = [&] {
        QList<bool> closed;
        QAbstractItemModel& faces = *column.faces();
        for (int row = 0; row < faces.rowCount(); ++row)
            closed.append(faces.data(faces.index(row, 0), faces.roleNames().key("eyesClosed")).toBool());
        return closed;
    };
    QDateTime now = clock.now();
    column.setNow(now);
    for (int edge = 0; edge < 4; ++edge) {
        const QDateTime next = column.nextBlink();
        ASSERT_TRUE(next.isValid());
        ASSERT_GT(next, now);
        const double seconds = ReferenceDate::seconds(next);
        const double earliest = std::min(WozzleBlink::nextEdge(ReferenceDate::seconds(now), shippy.id),
            WozzleBlink::nextEdge(ReferenceDate::seconds(now), research.id));
        EXPECT_NEAR(seconds, earliest + 0.001, 1e-4);
        // Nothing turns before the edge (when a millisecond lies between
        // it and now); one face's eyes turn just past it.
        const QList<bool> before = eyes();
        if (next.addMSecs(-2) > now) {
            column.setNow(next.addMSecs(-2));
            EXPECT_EQ(eyes(), before) << edge;
        }
        column.setNow(next);
        EXPECT_NE(eyes(), before) << edge;
        now = next;
    }

    dock.togglePill();
    column.setNow(now.addSecs(1));
    EXPECT_FALSE(column.nextBlink().isValid()) << "folded, no face is shown";
    dock.togglePill();
    column.setNow(now.addSecs(2));
    EXPECT_TRUE(column.nextBlink().isValid());
    column.setDrawsStatically(true);
    EXPECT_FALSE(column.nextBlink().isValid());
}

// Each face of the column as drawn: its id, how far down and how opaque.
struct DrawnFace {
    QString chatID;
    double y = 0;
    double opacity = 0;
};

QList<DrawnFace> drawnFaces(QAbstractItemModel& faces)
{
    const QHash<int, QByteArray> roles = faces.roleNames();
    QList<DrawnFace> drawn;
    for (int row = 0; row < faces.rowCount(); ++row) {
        const QModelIndex index = faces.index(row, 0);
        drawn.append({ faces.data(index, roles.key("chatID")).toString(),
            faces.data(index, roles.key("centreY")).toDouble(), faces.data(index, roles.key("faceOpacity")).toDouble() });
    }
    return drawn;
}

// Faces glide to their new slots and fade as they come, go and land; the
// column folds into its pill. Every change eases out over its own length
// from the moment it happened, and lands at once with reduced motion.
TEST_F(WozzleDockViewsTest, TheColumnMovesEachChangeOverItsLength)
{
    DockColumnPresenter column;
    column.setState(&state);
    const auto at = [&](int milliseconds) {
        column.setNow(clock.now().addMSecs(milliseconds));
        return drawnFaces(*column.faces());
    };
    // Taken as it is: nothing moves.
    EXPECT_EQ(at(0).size(), 2);
    EXPECT_EQ(at(0)[1].opacity, 1);
    EXPECT_EQ(column.pillOpacity(), 1);

    // Research leaves: Shippy glides up from under the pill, Research fades
    // out where it was, the pill fades with it.
    const QString shippyID = UuidText::format(shippy.id);
    const QString researchID = UuidText::format(research.id);
    dock.update({ shippy });
    EXPECT_EQ(column.animationEnd(), clock.now().addMSecs(300));
    QList<DrawnFace> drawn = at(150);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0].chatID, shippyID);
    EXPECT_NEAR(drawn[0].y, 55.5 - 23 * 0.875, 1e-6);
    EXPECT_EQ(drawn[1].chatID, researchID);
    EXPECT_NEAR(drawn[1].y, 102.5, 1e-6);
    EXPECT_NEAR(drawn[1].opacity, 0.125, 1e-6);
    EXPECT_NEAR(column.pillOpacity(), 0.125, 1e-6);
    drawn = at(300);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].y, 32.5);
    EXPECT_EQ(column.pillOpacity(), 0);

    // It comes back and fades in; folding fades every face into the pill
    // while the chevron turns over.
    clock.advance(std::chrono::seconds(1));
    dock.update({ shippy, research });
    EXPECT_EQ(at(0).size(), 1);
    ASSERT_EQ(at(150).size(), 2);
    EXPECT_NEAR(at(150)[1].opacity, 0.875, 1e-6);
    clock.advance(std::chrono::seconds(1));
    dock.togglePill();
    ASSERT_EQ(at(125).size(), 2);
    EXPECT_NEAR(at(125)[0].opacity, 0.125, 1e-6);
    EXPECT_NEAR(column.fold(), 0.875, 1e-6);
    EXPECT_TRUE(at(250).isEmpty());
    EXPECT_EQ(column.fold(), 1);
    clock.advance(std::chrono::seconds(1));
    dock.togglePill();

    // A face leaving for its flight fades out; landing, it fades back in.
    clock.advance(std::chrono::seconds(1));
    dock.setArriving(research.id, true);
    ASSERT_EQ(at(75).size(), 2);
    EXPECT_NEAR(at(75)[1].opacity, 0.125, 1e-6);
    EXPECT_EQ(at(150).size(), 1);
    clock.advance(std::chrono::milliseconds(150));
    dock.setArriving(research.id, false);
    EXPECT_EQ(at(0).size(), 1);
    ASSERT_EQ(at(75).size(), 2);
    EXPECT_NEAR(at(75)[1].opacity, 0.875, 1e-6);

    // With reduced motion each change shows its end at once.
    clock.advance(std::chrono::seconds(1));
    state.setReduceMotion(true);
    dock.update({ shippy });
    drawn = at(0);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].y, 32.5);
    EXPECT_EQ(column.pillOpacity(), 0);
}

TEST_F(WozzleDockViewsTest, TheCardComesAndGoesFromItsCornerAndItsWaveEases)
{
    DockCardPresenter card;
    card.setState(&state);
    const auto at = [&](int milliseconds) { card.setNow(clock.now().addMSecs(milliseconds)); };
    at(0);

    hoverFirstFace();
    EXPECT_EQ(card.animationEnd(), clock.now().addMSecs(250));
    EXPECT_TRUE(card.isShown());
    EXPECT_EQ(card.cardOpacity(), 0);
    EXPECT_DOUBLE_EQ(card.cardScale(), 0.96);
    at(125);
    EXPECT_NEAR(card.cardOpacity(), 0.875, 1e-6);
    EXPECT_NEAR(card.cardScale(), 0.995, 1e-6);
    at(250);
    EXPECT_EQ(card.cardOpacity(), 1);

    // Another agent's card takes its place at once.
    clock.advance(std::chrono::seconds(1));
    at(0);
    dock.pointerMoved(dock.layout().faceCentre(1), false, clock.now());
    EXPECT_EQ(card.name(), u"Research"_s);
    EXPECT_EQ(card.cardOpacity(), 1);
    hoverFirstFace();

    // The wave's bars ease to each new level, and stand at once when the
    // card begins to listen.
    dock.setListeningChatID(shippy.id);
    EXPECT_EQ(card.waveBars().at(2).toDouble(), 4);
    dock.setAudioLevel(1);
    EXPECT_EQ(card.waveBars().at(2).toDouble(), 4);
    at(40);
    EXPECT_NEAR(card.waveBars().at(2).toDouble(), 4 + 14 * 0.875, 1e-6);
    at(80);
    EXPECT_EQ(card.waveBars().at(2).toDouble(), 18);
    dock.setListeningChatID(std::nullopt);

    // Going, it keeps what it showed while it fades.
    clock.advance(std::chrono::seconds(1));
    at(0);
    dock.setLocked(true);
    at(125);
    EXPECT_TRUE(card.isShown());
    EXPECT_EQ(card.name(), u"Shippy"_s);
    EXPECT_NEAR(card.cardOpacity(), 0.125, 1e-6);
    at(250);
    EXPECT_FALSE(card.isShown());

    // With reduced motion it is whole at once.
    dock.setLocked(false);
    state.setReduceMotion(true);
    hoverFirstFace();
    EXPECT_EQ(card.cardOpacity(), 1);
    EXPECT_EQ(card.cardScale(), 1);
}

// Only files that still lie inside the agent's folder are shown and opened;
// a link out of it, a path through "..", and a deleted file are not.
TEST_F(WozzleDockViewsTest, TheFilePileShowsAndOpensOnlyFilesInsideTheAgentsFolder)
{
    QList<QUrl> opened;
    dock.callbacks.openFile = [&](const QUrl& url) { opened.append(url); };
    DockCardPresenter card;
    card.setState(&state);
    EXPECT_FALSE(card.isShown());

    hoverFirstFace();
    ASSERT_TRUE(card.isShown());
    EXPECT_EQ(card.questions(), QStringList({ u"1. What's the product called?"_s, u"2. Who is the email for?"_s }));
    QAbstractItemModel& files = *card.files();
    const QHash<int, QByteArray> roles = files.roleNames();
    const auto role = [&](int row, const char* name) { return files.data(files.index(row, 0), roles.key(name)); };
    // The card lists the run's last three files; of those kept, the oldest
    // lies left and the newest tilts right.
    ASSERT_EQ(files.rowCount(), 2);
    EXPECT_EQ(role(0, "path").toString(), u"report.pdf"_s);
    EXPECT_EQ(role(1, "path").toString(), u"notes.txt"_s);
    EXPECT_EQ(role(1, "offset").toDouble(), 18);
    EXPECT_EQ(role(1, "tilt").toDouble(), 6);
    EXPECT_EQ(role(1, "tooltip").toString(), u"notes.txt · TXT file"_s);
    EXPECT_EQ(card.pileWidth(), 48);

    card.openFile(1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), QFileInfo(folder.filePath(u"notes.txt"_s)).canonicalFilePath());

    // Replaced by a link after the card was drawn: refused when clicked.
    QFile::remove(folder.filePath(u"notes.txt"_s));
    QFile::link(u"/etc/hostname"_s, folder.filePath(u"notes.txt"_s));
    for (const QString& path : { u"notes.txt"_s, u"../escape.txt"_s, u"outside.txt"_s, u"/etc/hostname"_s, u"gone.png"_s })
        state.openFile(UuidText::format(shippy.id), path);
    EXPECT_EQ(opened.size(), 1);
}

// The pile's turned card has a smooth top edge: where nothing lies under
// it, each column of pixels meets it in a partly covered pixel.
TEST_F(WozzleDockViewsTest, TheFilePilesTurnedCardHasASmoothEdge)
{
    DockCardPresenter card;
    card.setState(&state);
    hoverFirstFace();
    ASSERT_EQ(card.pileWidth(), 48);
    auto pile = Views::make(engine, u"Home"_s, u"CardFilePile"_s,
        { { u"card"_s, QVariant::fromValue(&card) }, { u"drawsStatically"_s, true } });
    const double margin = 8;
    pile->setPosition({ margin, margin });
    pile->setSize({ pile->implicitWidth(), pile->implicitHeight() });
    const QSize scene = (pile->size() + QSizeF(2 * margin, 2 * margin)).toSize();
    const QImage image = OffscreenSnapshot::grab(std::move(pile), { scene, 2, Qt::transparent });
    // The second card, turned 6 degrees, right of the first one's edge.
    int columns = 0;
    int smooth = 0;
    for (int x = int(2 * (margin + 32)); x < int(2 * (margin + 46)); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha == 0)
                continue;
            ++columns;
            smooth += alpha < 255;
            break;
        }
    }
    EXPECT_EQ(columns, 28);
    EXPECT_EQ(smooth, columns);
    EXPECT_EQ(warnings.take(), QStringList());
}

// A screen reader finds every control of the card named and pressable: the
// history's lines open their chat, the pile's files open, and History reads
// as a check box, on while the history shows, that a press closes and opens.
TEST_F(WozzleDockViewsTest, AScreenReaderReadsAndPressesTheCardsControls)
{
    QList<QUuid> shown;
    QList<QUrl> opened;
    dock.callbacks.showMe = [&](const QUuid& id) { shown.append(id); };
    dock.callbacks.openFile = [&](const QUrl& url) { opened.append(url); };
    hoverFirstFace();
    dock.toggleHistory();
    QAccessible::setActive(true);
    QQuickWindow window;
    auto host = Views::make(engine, u"Home"_s, u"WozzleDockCardHost"_s,
        { { u"state"_s, QVariant::fromValue(&state) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    host->setSize({ 304, 600 });
    host->setParentItem(window.contentItem());
    window.resize(304, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    EXPECT_EQ(accessibleTree::faults(accessibleTree::nodes(window)), QStringList());
    const AccessibleNode history
        = accessibleTree::find(accessibleTree::nodes(window), QAccessible::Button, DockCopy::history.toString());
    ASSERT_TRUE(history.face);
    EXPECT_TRUE(history.face->state().expandable);
    for (const bool open : { false, true }) {
        EXPECT_NE(history.face->state().expanded, open);
        ASSERT_TRUE(history.press());
        QCoreApplication::processEvents();
        EXPECT_EQ(dock.isHistoryOpen(), open);
        EXPECT_EQ(history.face->state().expanded, open);
    }

    const QList<AccessibleNode> nodes = accessibleTree::nodes(window);
    ASSERT_TRUE(accessibleTree::find(nodes, QAccessible::Button, u"Shipped it."_s).press()) << "the history's line";
    EXPECT_EQ(shown, QList { shippy.id });
    ASSERT_TRUE(accessibleTree::find(nodes, QAccessible::Button, u"notes.txt · TXT file"_s).press());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fileName(), u"notes.txt"_s);
    EXPECT_EQ(warnings.take(), QStringList());
}

// The column's collapse pill is a button named by what it does: a screen
// reader's press folds the column, and Space and Return open and fold it
// again once the keyboard is on it.
TEST_F(WozzleDockViewsTest, TheCollapsePillIsPressedByAScreenReaderAndTheKeyboard)
{
    QAccessible::setActive(true);
    QQuickWindow window;
    auto column = Views::make(engine, u"Home"_s, u"WozzleDockColumnView"_s,
        { { u"state"_s, QVariant::fromValue(&state) }, { u"clock"_s, QVariant::fromValue(&frames) } });
    column->setSize({ column->implicitWidth(), column->implicitHeight() });
    column->setParentItem(window.contentItem());
    window.resize(column->size().toSize());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();

    const QList<AccessibleNode> nodes = accessibleTree::nodes(window);
    EXPECT_EQ(accessibleTree::faults(nodes), QStringList());
    const AccessibleNode pill = accessibleTree::find(nodes, QAccessible::Button, DockCopy::collapse.toString());
    ASSERT_TRUE(pill.face);
    ASSERT_TRUE(pill.press());
    EXPECT_TRUE(dock.isCollapsed());
    EXPECT_EQ(pill.face->text(QAccessible::Name), DockCopy::expand.toString());

    auto* button = qobject_cast<QQuickItem*>(pill.face->object());
    button->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(button->property("visualFocus").toBool());
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_FALSE(dock.isCollapsed());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(dock.isCollapsed());
    EXPECT_EQ(warnings.take(), QStringList());
}

// A file deleted, or replaced by a link out of the folder, while the card
// shows leaves the pile without waiting for another change of the dock.
TEST_F(WozzleDockViewsTest, AFileGoneOrReplacedByALinkWhileTheCardShowsLeavesThePile)
{
    DockCardPresenter card;
    card.setState(&state);
    hoverFirstFace();
    ASSERT_EQ(card.files()->rowCount(), 2);
    QFile::remove(folder.filePath(u"report.pdf"_s));
    ASSERT_TRUE(runUntil([&] { return card.files()->rowCount() == 1; }));
    EXPECT_EQ(card.pileWidth(), 30);
    QFile::remove(folder.filePath(u"notes.txt"_s));
    QFile::link(u"/etc/hostname"_s, folder.filePath(u"notes.txt"_s));
    ASSERT_TRUE(runUntil([&] { return card.files()->rowCount() == 0; }));
    // Written again, it comes back.
    write(u"report.pdf"_s);
    EXPECT_TRUE(runUntil([&] { return card.files()->rowCount() == 1; }));
}

// The pile draws a file's picture from the shared thumbnail cache, and its
// kind's symbol while the cache has none.
TEST_F(WozzleDockViewsTest, TheFilePileDrawsThumbnailsFromTheSharedCache)
{
    WozzleWork run = fixture::work(WozzleWork::State::Done);
    run.files = { WozzleFile(u"hero.png"_s) };
    WozzleProfile profile = fixture::profile(u"Painter"_s);
    profile.folderPath = folder.path();
    dock.update({ fixture::agentChat({ fixture::runMessage(run, u"Painted it."_s) }, profile) });
    hoverFirstFace();
    const auto reds = [](const QImage& card) {
        int count = 0;
        for (int y = 0; y < card.height(); ++y) {
            for (int x = 0; x < card.width(); ++x)
                count += nearDockColour(card.pixelColor(x, y), QColor(220, 20, 20), 20) ? 1 : 0;
        }
        return count;
    };
    // Drawn before the file is written, so that no load can race the
    // drawing: the cache has no picture yet.
    EXPECT_EQ(reds(draw(u"WozzleDockCardHost"_s, { 304, 400 })), 0);

    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    ASSERT_TRUE(red.save(folder.filePath(u"hero.png"_s)));
    const QString path = QFileInfo(folder.filePath(u"hero.png"_s)).canonicalFilePath();
    FileThumbnail::shared().load(path, DockCardRules::thumbnailSize);
    ASSERT_TRUE(waitUntil(
        [&] { return !FileThumbnail::shared().image(path, DockCardRules::thumbnailSize).isNull(); }, std::chrono::seconds(5)));
    // Most of a 30 x 38 card, less its tilt's corners and rounding.
    EXPECT_GT(reds(draw(u"WozzleDockCardHost"_s, { 304, 400 })), 800);
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(WozzleDockViewsTest, TheCardListensTypesAndDrawsTheWaveWithinItsBounds)
{
    DockCardPresenter card;
    card.setState(&state);
    hoverFirstFace();
    EXPECT_EQ(card.micTooltip(), u"Answer by voice"_s);
    EXPECT_EQ(card.replyPlaceholder(), u"Reply to Shippy…"_s);

    dock.typing(u"  \n"_s, shippy.id);
    EXPECT_EQ(card.draft(), u"  \n"_s);
    EXPECT_FALSE(card.canSend());
    dock.typing(u" shorter"_s, shippy.id);
    EXPECT_TRUE(card.canSend());

    dock.setListeningChatID(shippy.id);
    EXPECT_TRUE(card.isListening());
    EXPECT_EQ(card.micTooltip(), u"Tap to send"_s);
    for (const auto& [level, middle] : { std::pair { 2.0, 18.0 }, { -1.0, 4.0 }, { std::nan(""), 4.0 }, { 0.5, 11.0 } }) {
        dock.setAudioLevel(level);
        EXPECT_EQ(card.waveBars().at(2).toDouble(), middle) << level;
    }
}

// The card draws the face's mood and the reply row as it is given them (a
// still picture gives an idle face and no row); the reply field grows to
// three lines, then scrolls; the send control is the arrow in its disc.
TEST_F(WozzleDockViewsTest, TheCardDrawsTheMoodAndReplyRowItIsGivenAndItsFieldGrowsToThreeLines)
{
    DockCardPresenter card;
    card.setState(&state);
    hoverFirstFace();
    const auto make = [&](QVariantMap properties) {
        properties.insert(u"state"_s, QVariant::fromValue(&state));
        properties.insert(u"clock"_s, QVariant::fromValue(&frames));
        properties.insert(u"card"_s, QVariant::fromValue(&card));
        return Views::make(engine, u"Home"_s, u"WozzleDockCardView"_s, properties);
    };
    const auto heightWith = [&](const QString& draft) {
        dock.typing(draft, shippy.id);
        return make({})->implicitHeight();
    };
    const double one = heightWith(u"shorter"_s);
    const double three = heightWith(u"one\ntwo\nthree"_s);
    EXPECT_GT(three, one);
    EXPECT_EQ(heightWith(u"one\ntwo\nthree\nfour\nfive\nsix"_s), three);

    const auto still = make({ { u"mood"_s, int(WozzleMood::Thinking) }, { u"takesReply"_s, false } });
    EXPECT_LT(still->implicitHeight(), heightWith(u"shorter"_s)) << "no reply row";
    const auto items = still->findChildren<QQuickItem*>();
    const auto face
        = std::find_if(items.begin(), items.end(), [](QQuickItem* item) { return qobject_cast<WozzleFace*>(item); });
    ASSERT_NE(face, items.end());
    EXPECT_EQ((*face)->property("mood").toInt(), int(WozzleMood::Thinking));

    const auto replying = make({});
    const auto glyphs = replying->findChildren<QQuickItem*>();
    EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [](QQuickItem* item) {
        return item->isVisible() && item->property("name").toString() == u"arrow.up.circle.fill"_s;
    })) << "the send control";
    EXPECT_EQ(warnings.take(), QStringList());
}

// An agent named with 5,000 characters: the column and the card keep the
// sizes they have for a short name, the name and the reply's placeholder
// each on one shortened line.
TEST_F(WozzleDockViewsTest, AFiveThousandCharacterNameKeepsTheColumnAndTheCardAtTheirSizes)
{
    const auto drawnWith = [&](const QString& name) {
        WozzleProfile profile = fixture::profile(name);
        profile.folderPath = folder.path();
        Chat named = shippy;
        named.wozzle = profile;
        dock.update({ named, research });
        hoverFirstFace();
        return std::pair { draw(u"WozzleDockColumnView"_s), draw(u"WozzleDockCardHost"_s) };
    };
    const auto [shortColumn, shortCard] = drawnWith(u"Shippy"_s);
    const auto [longColumn, longCard] = drawnWith(u"Shippy the Long "_s.repeated(313).left(5000));
    EXPECT_EQ(longColumn.size(), shortColumn.size());
    EXPECT_EQ(longCard.size(), shortCard.size());
    // The name's line ends in its ellipsis before the close button: the
    // band of the button is drawn as for the short name.
    const QRect closeBand(250, 20, 40, 44);
    EXPECT_EQ(longCard.copy(closeBand), shortCard.copy(closeBand));
    EXPECT_EQ(warnings.take(), QStringList());
}

// The dock's windows draw from the state they are attached to: a state that
// ends before them takes their views with it, which never read it gone.
TEST_F(WozzleDockViewsTest, AStateThatEndsFirstTakesTheWindowsViewsWithIt)
{
    WozzleDockWindows windows(engine, clock);
    auto ending = std::make_unique<WozzleDockState>(dock, clock, Calendar(QTimeZone::utc()));
    windows.attach(*ending);
    hoverFirstFace();
    QCoreApplication::processEvents();
    ASSERT_NE(windows.cardWindow(), nullptr);
    ending.reset();
    EXPECT_EQ(windows.cardWindow(), nullptr);
    EXPECT_EQ(windows.columnWindow(), nullptr);
    EXPECT_EQ(warnings.take(), QStringList());
}

// The control of that role and name in the window, as a screen reader
// finds it.
QQuickItem* control(QQuickWindow& window, QAccessible::Role role, const QString& name)
{
    const AccessibleNode node = accessibleTree::find(accessibleTree::nodes(window), role, name);
    return node.face ? qobject_cast<QQuickItem*>(node.face->object()) : nullptr;
}

void type(QWindow& window, std::string_view text)
{
    for (const char key : text)
        QTest::keyClick(&window, key);
}

// A reply typed into a card the keys reached, sent from its field by Return
// or by Space on its send arrow: the card keeps the keyboard, and once the
// agent takes the reply up and the row goes, however late that comes, the
// keyboard is on Show me, never left on the hidden row. A card clicked
// into gives the keyboard back as the reply goes.
TEST_F(WozzleDockViewsTest, AReplySentByKeysLeavesTheKeyboardInTheCardOnShowMeOnceTheRowGoes)
{
    QStringList sent;
    dock.callbacks.send = [&](const QString& text, const QUuid&) { sent.append(text); };
    QAccessible::setActive(true);
    WozzleDockWindows windows(engine, clock);
    dock.callbacks.keyboardDone = [&] { windows.releaseKeyboard(); };
    windows.attach(state);
    DockPanelWindow& card = *windows.cardWindow();
    card.resize(304, 600);
    int hidings = 0;
    QObject::connect(&card, &QWindow::visibleChanged, [&](bool visible) { hidings += visible ? 0 : 1; });
    const auto focusedName = [&] {
        QQuickItem* focused = card.activeFocusItem();
        return focused && focused->isVisible() ? QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name)
                                               : QString();
    };
    Chat working = shippy;
    working.messages.append(fixture::runMessage(WozzleWork::State::Working));
    const QString reply = DockCopy::replyTo(u"Shippy"_s);

    for (const bool byButton : { false, true }) {
        SCOPED_TRACE(byButton ? "Space on the send arrow" : "Return in the field");
        dock.update({ shippy, research });
        state.openCardByKeys(UuidText::format(shippy.id));
        windows.showCard();
        ASSERT_TRUE(QTest::qWaitForWindowActive(static_cast<QWindow*>(&card)));
        ASSERT_TRUE(runUntil([&] { return focusedName() == DockCopy::showMe; })) << focusedName().toStdString();
        QQuickItem* field = control(card, QAccessible::EditableText, reply);
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus(Qt::TabFocusReason);
        type(card, "make it shorter");
        if (byButton) {
            QQuickItem* send = control(card, QAccessible::Button, DockCopy::send.toString());
            ASSERT_NE(send, nullptr);
            send->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(&card, Qt::Key_Space);
        } else {
            QTest::keyClick(&card, Qt::Key_Return);
        }
        EXPECT_EQ(sent.value(sent.size() - 1), u"make it shorter"_s);
        EXPECT_EQ(hidings, 0) << "the card let the keyboard go";

        // The agent takes the reply up later: its row goes.
        dock.update({ working, research });
        EXPECT_TRUE(runUntil([&] { return focusedName() == DockCopy::showMe; })) << focusedName().toStdString();
        EXPECT_TRUE(card.isActive());
    }

    // Clicked into after the keyboard went elsewhere, the card gives it back.
    QQuickWindow elsewhere;
    elsewhere.show();
    elsewhere.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    dock.update({ shippy, research });
    hidings = 0;
    card.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(static_cast<QWindow*>(&card)));
    QQuickItem* field = control(card, QAccessible::EditableText, reply);
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus(Qt::MouseFocusReason);
    type(card, "and shorter");
    QTest::keyClick(&card, Qt::Key_Return);
    EXPECT_EQ(sent.value(sent.size() - 1), u"and shorter"_s);
    EXPECT_EQ(hidings, 1) << "the card kept the keyboard";
    EXPECT_EQ(warnings.take(), QStringList());
}

// A clock that moves on at every reading, as the wall clock moves while a
// frame is computed.
class CreepingClock final : public Clock {
public:
    QDateTime now() const override { return m_now = m_now.addMSecs(1); }

private:
    mutable QDateTime m_now { QDate(2025, 3, 7), QTime(9, 0), QTimeZone::utc() };
};

// A card whose face starts to move (a working agent's) while the card fades
// in asks its window for frames; the frame that brings must not change the
// face's mood binding while QML is still writing it.
TEST_F(WozzleDockViewsTest, TheCardOfAWorkingAgentComesWithoutABindingLoop)
{
    CreepingClock creeping;
    WozzleDockState moving { dock, creeping, Calendar(QTimeZone::utc()) };
    FrameClock movingFrames { creeping };
    dock.update({ fixture::agentChat({ fixture::runMessage(WozzleWork::State::Working) },
                      fixture::profile(u"Busy"_s)),
        research });
    const QVariantMap properties { { u"state"_s, QVariant::fromValue(&moving) },
        { u"clock"_s, QVariant::fromValue(&movingFrames) } };
    auto column = Views::make(engine, u"Home"_s, u"WozzleDockColumnView"_s, properties);
    auto host = Views::make(engine, u"Home"_s, u"WozzleDockCardHost"_s, properties);
    hoverFirstFace();
    ASSERT_GT(host->property("cardHeight").toDouble(), 0);
    // Faces that come and go in the column while they move.
    dock.update({ research });
    dock.update({ fixture::agentChat({ fixture::runMessage(WozzleWork::State::Working) }, fixture::profile(u"Late"_s)),
        research });
    EXPECT_EQ(warnings.take(), QStringList());
}

} // namespace
} // namespace velkin
