#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/NotchNoticeLayout.h"
#include "Home/Chat/HomeSnapshots.h"
#include "SharedUI/Colors.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace velkin {
namespace {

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
    ASSERT_EQ(written.size(), 41);
    const auto nameAt = [&](int index) { return QFileInfo(written[index]).fileName(); };
    EXPECT_EQ(nameAt(0), QStringLiteral("h10-listening-neck.png"));
    // The window's, the composer's and the agents' pictures, then the
    // suggestions', then the cards'.
    EXPECT_EQ(nameAt(27), QStringLiteral("h42-wozzle-app-allow-card.png"));
    EXPECT_EQ(nameAt(28), QStringLiteral("h36-suggestions-row.png"));
    EXPECT_EQ(nameAt(34), QStringLiteral("h44-suggestions-app-source.png"));
    EXPECT_EQ(nameAt(35), QStringLiteral("h43-buddy-approval-card.png"));
    EXPECT_EQ(nameAt(36), QStringLiteral("h43b-buddy-approval-card-also-to.png"));
    EXPECT_EQ(nameAt(37), QStringLiteral("h46-routine-note.png"));
    EXPECT_EQ(nameAt(40), QStringLiteral("h49-notice-no-mic.png"));
    for (const QString& path : written.first(28) + written.last(6)) {
        const QImage image(path);
        const QString name = QFileInfo(path).fileName();
        // A notice card with its black margin, taller with a button.
        const QSize notice(2 * (NotchNoticeLayout::width + 96),
            2 * (NotchNoticeLayout::bodyHeight(!name.contains(u"mic-switched")) + 96));
        const QSize note = ((HomeLayout::stickyNoteSize + QSizeF(96, 96)) * 2).toSize();
        const QSize size = image.size();
        if (name.contains(u"-approval-"))
            EXPECT_EQ(size.width(), 2 * (320 + 48)) << path.toStdString();
        else
            EXPECT_EQ(size,
                name.contains(u"-composer-")     ? QSize(2000, 616)
                    : name.contains(u"-notice-") ? notice
                    : name.contains(u"-note")    ? note
                                                 : QSize(2604, 1582))
                << path.toStdString();
        EXPECT_TRUE(isNear(image.pixelColor(4, 4), u"#4F4F4F")) << path.toStdString();
    }
    const QImage muted(QDir(folder).filePath(QStringLiteral("h47-notice-muted.png")));
    EXPECT_TRUE(isNear(muted.pixelColor(2 * 24 + 8, 2 * 24 + 8), u"#000000"));
    // The note on black, its paper blue at its middle.
    const QImage note(QDir(folder).filePath(QStringLiteral("h46-routine-note.png")));
    EXPECT_TRUE(isNear(note.pixelColor(2 * 24 + 8, 2 * 24 + 8), u"#000000"));
    const QColor paper = note.pixelColor(note.width() / 2, note.height() - 2 * (48 + 8));
    EXPECT_GT(paper.blue(), paper.red() + 10) << paper.name().toStdString();
    // The fourth detail makes the second approval card taller.
    EXPECT_GT(QImage(written[36]).height(), QImage(written[35]).height());

    // Home opens on the empty page; the website chat, second in the list,
    // is the one unread.
    const QImage empty(QDir(folder).filePath(QStringLiteral("h1-empty-state.png")));
    const auto at = [&](double x, double y) { return empty.pixelColor(QPointF(2 * (24 + x), 2 * (24 + 32 + y)).toPoint()); };
    const double secondRow = HomeLayout::listTop + 1.5 * HomeLayout::rowPitch;
    EXPECT_TRUE(isNear(at(HomeLayout::unreadDotCentreX, secondRow), HomeInk::unread))
        << at(HomeLayout::unreadDotCentreX, secondRow).name().toStdString();
    const double firstRow = HomeLayout::listTop + 0.5 * HomeLayout::rowPitch;
    EXPECT_TRUE(isNear(at(HomeLayout::unreadDotCentreX, firstRow), HomeInk::sidebar));
    EXPECT_TRUE(isNear(at(150, 600), HomeInk::sidebar));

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

} // namespace
} // namespace velkin
