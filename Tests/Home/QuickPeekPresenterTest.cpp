/*
 * Plays the pointer's part against the two presenters behind the peek: QuickPeekPresenter for its
 * rows and FilePilePresenter for an agent's pile of files. Both take the notch's model through
 * setState(), turn its state into Qt item models, and pass entering, leaving and clicks back to
 * it. The tests therefore call a presenter and look for the effect in the model, the store or a
 * row's roles. Time moves only when a test advances the fixture's clock and hands the new time on
 * with setNow().
 */
#include "NotchStateFixture.h"

#include "Core/HomeLayout/PeekContent.h"
#include "Core/Support/UuidText.h"
#include "Home/Notch/FilePilePresenter.h"
#include "Home/Notch/QuickPeekPresenter.h"
#include "SharedUI/FileThumbnail.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/ViewChecks.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace velkin {
namespace {

class QuickPeekPresenterTest : public NotchStateTest {
protected:
    // The model belongs to the base class, so it exists before the presenter and outlives it.
    QuickPeekPresenterTest() { peek.setState(&model); }

    // Qt shows only the top of its stack of override cursors, so the stack is emptied to count it
    // and then filled again to the same depth. Later restores in the code under test thus still
    // find their entry. The refill uses a pointing hand whatever was there, so this tells the
    // depth and not the shapes.
    int overrides() const
    {
        int count = 0;
        for (QCursor* cursor = QGuiApplication::overrideCursor(); cursor; cursor = QGuiApplication::overrideCursor()) {
            ++count;
            QGuiApplication::restoreOverrideCursor();
        }
        for (int i = 0; i < count; ++i)
            QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        return count;
    }

    QVariant role(int row, const QByteArray& name)
    {
        // The lookup goes from name to number. A name that the model doesn't have gives 0, which
        // is Qt::DisplayRole, so a misspelt role reads as that role's data instead of failing
        // here.
        return peek.rows()->index(row, 0).data(peek.rows()->roleNames().key(name));
    }

    static Chat pinned(const QString& text)
    {
        Chat chat = fixture::plainChat({ fixture::userMessage(text) });
        chat.pinnedAt = fixture::at(1);
        return chat;
    }

    QuickPeekPresenter peek;
};

TEST_F(QuickPeekPresenterTest, MovingAcrossRowsKeepsOnePointingHandUntilThePointerLeavesThem)
{
    load({ pinned(QStringLiteral("one")), pinned(QStringLiteral("two")) });
    // Two pinned chats and the apps row, which comes last.
    ASSERT_EQ(peek.rows()->rowCount(), 3);

    peek.enterRow(0);
    // The next row reports its entry before the first its exit.
    peek.enterRow(1);
    // This exit comes late and names a row that is no longer hovered. Taking it at face value
    // would clear the hover and the cursor while the pointer is still on row 1.
    peek.leaveRow(0);
    EXPECT_EQ(model.hoveredPeekRow(), PeekRow::chat(store->chats()[1].id));
    EXPECT_TRUE(role(1, "hovered").toBool());
    // One and not two: a push for each entered row would leave a hand behind after the last exit.
    EXPECT_EQ(overrides(), 1);

    peek.leaveRow(1);
    EXPECT_EQ(model.hoveredPeekRow(), std::nullopt);
    EXPECT_FALSE(model.peekCursorPushed());
    EXPECT_EQ(overrides(), 0);
}

TEST_F(QuickPeekPresenterTest, AClickOpensTheRowsTargetAndAGoneChatHasNoRow)
{
    load({ pinned(QStringLiteral("one")) });
    const QUuid id = store->chats()[0].id;
    model.showPeek(1);
    EXPECT_EQ(role(0, "kind").value<QuickPeekPresenter::RowKind>(), QuickPeekPresenter::RowKind::Chat);
    EXPECT_EQ(role(0, "chatID").toString(), UuidText::format(id));
    EXPECT_EQ(role(0, "title").toString(), QStringLiteral("one"));

    // A click does two things: it turns home's page to the chat and takes the peek down.
    peek.openRow(0);
    EXPECT_EQ(store->page(), HomePage::chat(id));
    EXPECT_EQ(model.peekDisplayID(), std::nullopt);

    // The deleted chat's row goes without a new showPeek(), and the apps row moves up to index 0.
    store->deleteChat(id);
    EXPECT_EQ(peek.rows()->rowCount(), 1);
    EXPECT_EQ(role(0, "kind").value<QuickPeekPresenter::RowKind>(), QuickPeekPresenter::RowKind::Apps);
}

TEST_F(QuickPeekPresenterTest, TheAppsRowShowsEightAppsAndCountsTheRest)
{
    QStringList apps;
    for (int i = 0; i < 9; ++i)
        apps.append(QStringLiteral("app%1").arg(i));
    // The list is captured by reference, so the change made further down is what the model gets
    // when it asks again.
    model.callbacks().peekApps = [&] { return apps; };
    model.showPeek(1);
    EXPECT_EQ(peek.apps()->rowCount(), 8);
    EXPECT_EQ(peek.moreApps(), QStringLiteral("+1"));
    EXPECT_EQ(peek.apps()->index(0, 0).data(peek.apps()->roleNames().key("symbol")).toString(), QStringLiteral("square.grid.2x2"));

    // Apps that come while the peek is up show once its owner says so.
    apps.removeLast();
    // Eight apps are left and all of them fit, so the text for the rest is empty and not "+0".
    model.noteConnectedAppsChanged();
    EXPECT_EQ(peek.moreApps(), QString());
}

class FilePileTest : public NotchStateTest {
protected:
    // The run names `files`, while only `existing` are created on disk, empty. A name in the first
    // list alone stands for a file that has since been deleted.
    QUuid agentWith(const QStringList& files, const QStringList& existing)
    {
        for (const QString& name : existing) {
            QFile file(QDir(folder.path()).filePath(name));
            file.open(QIODevice::WriteOnly);
        }
        WozzleProfile agent = fixture::profile();
        agent.folderPath = folder.path();
        Chat chat = fixture::agentChat({}, agent);
        WozzleWork run = fixture::work(WozzleWork::State::Done);
        run.finishedAt = now();
        for (const QString& name : files)
            run.files.append(WozzleFile(name));
        chat.messages.append(fixture::runMessage(run));
        load({ chat });
        return chat.id;
    }

    QVariant card(int row, const QByteArray& name)
    {
        return pile.cards()->index(row, 0).data(pile.cards()->roleNames().key(name));
    }

    // Path and tilt in row order, so that one comparison checks which files were chosen, their
    // order and their angles.
    QList<QPair<QString, double>> cards()
    {
        QList<QPair<QString, double>> result;
        for (int row = 0; row < pile.cards()->rowCount(); ++row)
            result.append({ card(row, "path").toString(), card(row, "tilt").toDouble() });
        return result;
    }

    QTemporaryDir folder;
    FilePilePresenter pile;
};

TEST_F(FilePileTest, TheNewestThreeFilesStillThereFanOutOldestFirst)
{
    const QUuid chat = agentWith({ QStringLiteral("a.md"), QStringLiteral("b.png"), QStringLiteral("c.pdf"),
                                     QStringLiteral("d.txt") },
        { QStringLiteral("a.md"), QStringLiteral("b.png"), QStringLiteral("d.txt") });
    pile.setState(&model);
    pile.setChatID(UuidText::format(chat));
    // c.pdf is gone, so a.md takes its place.
    const QList<QPair<QString, double>> expected { { QStringLiteral("a.md"), -8 }, { QStringLiteral("b.png"), 0 },
        { QStringLiteral("d.txt"), 8 } };
    EXPECT_EQ(cards(), expected);
    EXPECT_EQ(pile.width(), 46);
    EXPECT_EQ(card(1, "tooltip").toString(), QStringLiteral("b.png · Image"));

    pile.enterCard(2);
    EXPECT_EQ(model.hoveredPeekFile(), QStringLiteral("d.txt"));
    EXPECT_TRUE(card(2, "hovered").toBool());
    // As with the rows, an exit from a card that isn't the hovered one changes nothing.
    pile.leaveCard(1);
    EXPECT_EQ(model.hoveredPeekFile(), QStringLiteral("d.txt"));
    pile.leaveCard(2);
    EXPECT_EQ(model.hoveredPeekFile(), std::nullopt);
}

// A card eases upright and larger over 0.12 s as the pointer comes, and back
// from wherever it got to when the pointer leaves early.
TEST_F(FilePileTest, AHoveredCardEasesUpAndBackFromWhereItWas)
{
    // Declared before the test gives it to the pile, and driven by the fixture's clock, so the
    // easing runs without real waiting.
    FrameClock frames(clock);
    const QUuid chat = agentWith({ QStringLiteral("a.md"), QStringLiteral("b.md") },
        { QStringLiteral("a.md"), QStringLiteral("b.md") });
    pile.setClock(&frames);
    pile.setState(&model);
    pile.setChatID(UuidText::format(chat));
    pile.setNow(now());
    EXPECT_EQ(card(1, "lift").toDouble(), 0);
    // An invalid time means that no card is moving.
    EXPECT_FALSE(pile.liftEnds().isValid());

    pile.enterCard(1);
    EXPECT_EQ(card(1, "lift").toDouble(), 0);
    // The end is known as soon as the pointer enters, though the lift itself is still 0 at that
    // instant.
    EXPECT_EQ(pile.liftEnds(), now().addMSecs(120));
    advance(60);
    pile.setNow(now());
    const double halfway = card(1, "lift").toDouble();
    // Ease-out: past the middle at half the time.
    EXPECT_GT(halfway, 0.6);
    EXPECT_LT(halfway, 1);
    EXPECT_EQ(card(0, "lift").toDouble(), 0);

    pile.leaveCard(1);
    // No time has passed since the last reading, so the way back has to begin at exactly the lift
    // reached. Starting from a full lift would make the card jump.
    EXPECT_DOUBLE_EQ(card(1, "lift").toDouble(), halfway);
    advance(120);
    pile.setNow(now());
    EXPECT_EQ(card(1, "lift").toDouble(), 0);
    EXPECT_FALSE(card(1, "hovered").toBool());
}

// A card draws its file's picture once the shared thumbnail cache has it,
// and its kind's symbol until then.
TEST_F(FilePileTest, ACardShowsItsFilesThumbnailFromTheSharedCache)
{
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(220, 20, 20));
    const QString file = QDir(folder.path()).filePath(QStringLiteral("hero.png"));
    ASSERT_TRUE(red.save(file));
    // The list of files to create stays empty, because the picture is already in the folder and
    // opening it for writing would cut it to nothing.
    const QUuid chat = agentWith({ QStringLiteral("hero.png") }, {});
    FrameClock frames(clock);
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    const QVariantMap properties { { QStringLiteral("state"), QVariant::fromValue(&model) },
        { QStringLiteral("clock"), QVariant::fromValue(&frames) },
        { QStringLiteral("chatID"), UuidText::format(chat) } };
    // A new view is made for every picture, so each one shows what the cache holds at that moment.
    // The limits leave room around the fill of 220, 20, 20 for scaling and smoothed edges.
    const auto reds = [&] {
        auto view = Views::make(engine, QStringLiteral("Home"), QStringLiteral("FilePile"), properties);
        const QImage pile = OffscreenSnapshot::grab(std::move(view), { QSize(40, 40), 1, Qt::transparent });
        int count = 0;
        for (int y = 0; y < pile.height(); ++y) {
            for (int x = 0; x < pile.width(); ++x) {
                const QColor colour = pile.pixelColor(x, y);
                count += colour.red() > 180 && colour.green() < 60 && colour.blue() < 60 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(reds(), 0);

    // The cache is asked by path and size together, so both must be the ones a card asks with. The
    // path is canonical because a temporary folder may be reached through a link.
    const QString path = QFileInfo(file).canonicalFilePath();
    const QSizeF size(PeekContent::thumbnailWidth, PeekContent::thumbnailHeight);
    FileThumbnail::shared().load(path, size);
    // Loading ends some time after load() returns. The test stops here if no image comes, since
    // the count below would then mean nothing.
    ASSERT_TRUE(waitUntil([&] { return !FileThumbnail::shared().image(path, size).isNull(); }, std::chrono::seconds(10)));
    // The picture has 40 x 40 = 1600 pixels, so more than an eighth of it must be red.
    EXPECT_GT(reds(), 200);
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(FilePileTest, AClickOpensTheCardsFileAndAPathOutOfTheFolderIsNoCard)
{
    QList<QUrl> opened;
    model.callbacks().onOpenFile = [&](const QUrl& url) { opened.append(url); };
    const QUuid chat = agentWith({ QStringLiteral("../outside.md"), QStringLiteral("one.md") }, { QStringLiteral("one.md") });
    pile.setState(&model);
    pile.setChatID(UuidText::format(chat));
    // Two names went in and one card came out, so card 0 below is one.md.
    ASSERT_EQ(pile.cards()->rowCount(), 1);
    pile.openCard(0);
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(QDir(folder.path()).canonicalPath() + QStringLiteral("/one.md")) });
}

} // namespace
} // namespace velkin
