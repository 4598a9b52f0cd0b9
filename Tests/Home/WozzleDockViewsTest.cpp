#include "Core/Presence/DockCardRules.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Support/UuidText.h"
#include "Core/Wozzles/WozzleChatFixture.h"
#include "Home/DockCardPresenter.h"
#include "Home/DockColumnPresenter.h"
#include "Home/WozzleDockState.h"
#include "SharedUI/FileThumbnail.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/ViewChecks.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

bool isNear(const QColor& color, const QColor& expected, int tolerance = 12)
{
    return std::abs(color.red() - expected.red()) <= tolerance && std::abs(color.green() - expected.green()) <= tolerance
        && std::abs(color.blue() - expected.blue()) <= tolerance;
}

// Two docked agents on a 400 x 400 screen; the first has a finished run with
// files in its real folder and two questions.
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
    EXPECT_TRUE(isNear(column.pixelColor(18, 14), QColor(0x3A, 0x3A, 0x3C))) << qPrintable(column.pixelColor(18, 14).name());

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
        EXPECT_TRUE(isNear(card.pixelColor(40, 80), QColor(0x1F, 0x21, 0x22))) << qPrintable(card.pixelColor(40, 80).name());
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
                count += isNear(card.pixelColor(x, y), QColor(220, 20, 20), 20) ? 1 : 0;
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
        [&] {
            QCoreApplication::processEvents();
            return !FileThumbnail::shared().image(path, DockCardRules::thumbnailSize).isNull();
        },
        std::chrono::seconds(5)));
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

} // namespace
} // namespace velkin
