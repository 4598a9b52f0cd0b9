#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/HomeLayout/GlassButtonStyle.h"
#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/NotchNoticeLayout.h"
#include "Home/Chat/HomeSnapshots.h"
#include "Home/Dock/DockCardSnapshots.h"
#include "Home/Kit/HomeSample.h"
#include "Home/Notch/NoticeSnapshots.h"
#include "Home/Suggestions/SuggestionsPagePresenter.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "TestSupport/CapsuleLabels.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

bool isNear(const QColor& color, QStringView hex, int tolerance = 8)
{
    const QColor expected = Colors::fromHexOrBlue(hex);
    return std::abs(color.red() - expected.red()) <= tolerance && std::abs(color.green() - expected.green()) <= tolerance
        && std::abs(color.blue() - expected.blue()) <= tolerance;
}

TEST(HomeSnapshotsTest, TheSetDrawsEveryPictureAtItsSizeFromTheSampleAlone)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    QTemporaryDir temporary;
    const QString folder = temporary.filePath(QStringLiteral("nested/home"));

    const QStringList written = HomeSnapshots::render(engine, folder);
    EXPECT_EQ(warnings.take(), QStringList());
    // The window's, the composer's, the agents' and the suggestions'
    // pictures.
    ASSERT_EQ(written.size(), 36);
    const auto nameAt = [&](int index) { return QFileInfo(written[index]).fileName(); };
    EXPECT_EQ(nameAt(0), QStringLiteral("h10-listening-neck.png"));
    EXPECT_EQ(nameAt(27), QStringLiteral("h42-wozzle-app-allow-card.png"));
    EXPECT_EQ(nameAt(34), QStringLiteral("h44-suggestions-app-source.png"));
    EXPECT_EQ(nameAt(35), QStringLiteral("h50-save-failed-notice.png"));
    for (const QString& path : written) {
        const QImage image(path);
        EXPECT_EQ(image.size(), path.contains(u"-composer-") ? QSize(2000, 616) : QSize(2604, 1582))
            << path.toStdString();
        EXPECT_TRUE(isNear(image.pixelColor(4, 4), u"#4F4F4F")) << path.toStdString();
    }

    // Home opens on the empty page; the website chat, second in the list,
    // is the one unread.
    const QImage empty(QDir(folder).filePath(QStringLiteral("h1-empty-state.png")));
    // A point of a window picture's body, in points.
    const auto pointOf = [](const QImage& image, double x, double y) {
        return image.pixelColor(QPointF(2 * (24 + x), 2 * (24 + 32 + y)).toPoint());
    };
    const auto at = [&](double x, double y) { return pointOf(empty, x, y); };
    const double secondRow = HomeLayout::listTop + 1.5 * HomeLayout::rowPitch;
    EXPECT_TRUE(isNear(at(HomeLayout::unreadDotCentreX, secondRow), HomeInk::unread))
        << at(HomeLayout::unreadDotCentreX, secondRow).name().toStdString();
    const double firstRow = HomeLayout::listTop + 0.5 * HomeLayout::rowPitch;
    EXPECT_TRUE(isNear(at(HomeLayout::unreadDotCentreX, firstRow), HomeInk::sidebar));
    EXPECT_TRUE(isNear(at(150, 600), HomeInk::sidebar));

    // The suggestions' pictures are the window's: the row first in the
    // sidebar with its unseen dot; the page on the column's ink.
    const QImage row(written[28]);
    const QColor dot = pointOf(row, HomeLayout::unreadDotCentreX, HomeLayout::listTop + 0.5 * HomeLayout::rowPitch);
    EXPECT_TRUE(isNear(dot, HomeInk::unread)) << dot.name().toStdString();
    const QColor column = pointOf(QImage(written[29]), 1000, 620);
    EXPECT_TRUE(isNear(column, HomeInk::content)) << column.name().toStdString();

    // Rendering again replaces the files with the same pictures: nothing
    // in them comes from a fresh id or the time of the run.
    const auto contents = [&] {
        QList<QByteArray> files;
        for (const QString& path : written) {
            QFile file(path);
            files.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return files;
    };
    const QList<QByteArray> first = contents();
    EXPECT_EQ(HomeSnapshots::render(engine, folder), written);
    const QList<QByteArray> second = contents();
    for (qsizetype index = 0; index < written.size(); ++index)
        EXPECT_TRUE(first[index] == second[index]) << nameAt(index).toStdString() << " differs between runs";
}

// The scenes that open nothing rest on the empty page, whose talk pill
// keeps its label, microphone and all, at least the glass style's 16 points
// from either end of its capsule, however wide the pinned font sets it.
TEST(HomeSnapshotsTest, TheScenesThatOpenNothingShowTheEmptyPagesPillWithItsLabelClearOfItsEnds)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QTemporaryDir temporary;
    HomeSnapshots::render(engine, temporary.path());

    // The pill's middle row across the page column, in the pictures' pixels
    // (scale 2, a margin of 24 points, the body under a 32-point neck).
    const double bodyHeight = 711;
    const int row = int(2 * (24 + 32 + HomeLayout::emptyStateOffset(bodyHeight) + HomeLayout::emptyPillCentreY));
    const int columnLeft = 2 * (24 + 302);
    const int columnRight = 2 * (24 + 1254) - 1;
    for (const QString& name : { u"h1-empty-state"_s, u"h13-dreamy-wozzles"_s, u"h24-wozzle-rows"_s,
             u"h36-suggestions-row"_s }) {
        const QImage image(QDir(temporary.path()).filePath(name + u".png"_s));
        const QList<CapsuleLabel> found
            = capsuleLabels(image, row, columnLeft, columnRight, Colors::fromHexOrBlue(HomeInk::content), 12);
        ASSERT_EQ(found.size(), 1) << name.toStdString() << ": no empty page's pill on its row";
        EXPECT_TRUE(found[0].hasInk()) << name.toStdString();
        EXPECT_GE(found[0].leadingRoom(), 2 * GlassButtonStyle::labelInset) << name.toStdString();
        EXPECT_GE(found[0].trailingRoom(), 2 * GlassButtonStyle::labelInset) << name.toStdString();
    }
}

// A card from a connected app names the app as the app does, not by its
// slug.
TEST(HomeSnapshotsTest, TheSamplesSuggestionsNameTheirAppAsTheAppDoes)
{
    HomeSample sample;
    sample.addSuggestions(HomeSample::tempFolder(QStringLiteral("wozzle-snapshots")));
    const PendingSuggestion first = sample.state.pendingSuggestions().value(0);
    sample.suggestions->replaceBatch({ Suggestion { .id = QUuid::createUuid(),
        .wozzleChatID = first.wozzleChatID,
        .wozzleName = first.wozzleName,
        .title = QStringLiteral("Triage the login bugs"),
        .source = SuggestionSource { QStringLiteral("BUG-212"), std::nullopt, QStringLiteral("linear"), std::nullopt } } });
    sample.state.openSuggestions();
    FrameClock frames(sample.drawn);
    SuggestionsPagePresenter page;
    page.setState(&sample.state);
    page.setClock(&frames);
    ASSERT_EQ(page.cardRows().size(), 1);
    EXPECT_EQ(page.cardRows().first().chipName, QStringLiteral("Linear"));
}

// The agents' cards and the notch's notices that home's set ends with.
TEST(HomeSnapshotsTest, TheCardsBesideHomeAreDrawnAtTheirSizes)
{
    ensureQuickApplication();
    QQmlEngine engine;
    QmlWarnings warnings(engine);
    QTemporaryDir temporary;
    const QString folder = temporary.filePath(QStringLiteral("cards"));

    const QStringList cards = DockCardSnapshots::render(engine, folder);
    const QStringList notices = NoticeSnapshots::render(engine, folder);
    EXPECT_EQ(warnings.take(), QStringList());
    const auto names = [](const QStringList& paths) {
        QStringList names;
        for (const QString& path : paths)
            names.append(QFileInfo(path).fileName());
        return names;
    };
    ASSERT_EQ(names(cards),
        QStringList({ QStringLiteral("h43-buddy-approval-card.png"), QStringLiteral("h43b-buddy-approval-card-also-to.png"),
            QStringLiteral("h46-routine-note.png") }));
    ASSERT_EQ(names(notices),
        QStringList({ QStringLiteral("h47-notice-muted.png"), QStringLiteral("h48-notice-mic-switched.png"),
            QStringLiteral("h49-notice-no-mic.png") }));
    for (const QString& path : cards + notices) {
        const QImage image(path);
        const QString name = QFileInfo(path).fileName();
        // A notice card with its black margin, taller with a button.
        const QSize notice(2 * (NotchNoticeLayout::width + 96),
            2 * (NotchNoticeLayout::bodyHeight(!name.contains(u"mic-switched")) + 96));
        const QSize note = ((HomeLayout::stickyNoteSize + QSizeF(96, 96)) * 2).toSize();
        if (name.contains(u"-approval-"))
            EXPECT_EQ(image.width(), 2 * (320 + 48)) << path.toStdString();
        else
            EXPECT_EQ(image.size(), name.contains(u"-notice-") ? notice : note) << path.toStdString();
        EXPECT_TRUE(isNear(image.pixelColor(4, 4), u"#4F4F4F")) << path.toStdString();
    }
    const QImage muted(notices[0]);
    EXPECT_TRUE(isNear(muted.pixelColor(2 * 24 + 8, 2 * 24 + 8), u"#000000"));
    // The note on black, its paper blue at its middle.
    const QImage note(cards[2]);
    EXPECT_TRUE(isNear(note.pixelColor(2 * 24 + 8, 2 * 24 + 8), u"#000000"));
    const QColor paper = note.pixelColor(note.width() / 2, note.height() - 2 * (48 + 8));
    EXPECT_GT(paper.blue(), paper.red() + 10) << paper.name().toStdString();
    // The fourth detail makes the second approval card taller.
    EXPECT_GT(QImage(cards[1]).height(), QImage(cards[0]).height());
}

} // namespace
} // namespace velkin
