/*
 * Renders the overlay's snapshot scenes into a temporary folder and checks the files by name, size
 * and sampled pixels, then checks the error for a folder that cannot be made. The order of the
 * returned paths counts: the list of names is compared as a whole, and the first picture is the
 * one searched for the traced ring.
 */
#include "Overlay/OverlaySnapshots.h"

#include "Core/Annotations/OutlinePath.h"
#include "SharedUI/SnapshotError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace velkin {
namespace {

const QStringList sceneNames {
    QStringLiteral("o1-drawing-traced.png"),     QStringLiteral("o2-highlight-trail.png"),
    QStringLiteral("o3-point-quip.png"),         QStringLiteral("o4-home-tour-outlines.png"),
    QStringLiteral("o5-listening-in-home.png"),  QStringLiteral("o-wozzle-bubble.png"),
    QStringLiteral("o-spawn-flight.png"),        QStringLiteral("o-wozzle-bubble-long.png"),
};

const QColor background(0x4F, 0x4F, 0x4F);

// Looks at every second pixel both ways, so an 840 x 600 picture gives 126000 samples. Alpha plays
// no part, as rgb() is always opaque.
int pixelsUnlike(const QImage& picture, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2)
            count += picture.pixelColor(x, y).rgb() != colour.rgb();
    }
    return count;
}

// The tolerance holds for each channel by itself: with 24, a red of 211 accepts 187 to 235.
bool isClose(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(OverlaySnapshotsTest, WritesTheEightScenesInOrderAsPicturesOfEightHundredFortyBySixHundred)
{
    QTemporaryDir root;
    QQmlEngine engine;
    // None of these nested folders exists yet, so the run has to make the whole path.
    const QString folder = root.filePath(QStringLiteral("made/by/the/run"));
    const QStringList written = OverlaySnapshots::render(engine, folder);

    QStringList names;
    for (const QString& path : written) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
        names.append(QFileInfo(path).fileName());
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_EQ(picture.size(), QSize(840, 600)) << path.toStdString();
        EXPECT_EQ(picture.pixelColor(0, 0).rgb(), background.rgb()) << path.toStdString();
        EXPECT_EQ(picture.pixelColor(839, 599).rgb(), background.rgb()) << path.toStdString();
        EXPECT_GT(pixelsUnlike(picture, background), 100) << path.toStdString();
    }
    EXPECT_EQ(names, sceneNames);

    // The traced ring of the first scene passes through the middle of its
    // first side, in the companion's colour, at two pixels per point.
    const auto ring = OutlinePath::polylines({ AnnotationShape::Circle { QRectF(130, 110, 150, 115) } }, 11).first();
    // The rectangle and the seed 11 must match the scene's, since the seed shapes the line. Points
    // are doubled into pixels: 130,110 would be pixel 260,220.
    const QPointF onRing = (ring[0] + ring[1]) / 2;
    const QImage traced(written.first());
    EXPECT_TRUE(isClose(traced.pixelColor((onRing * 2).toPoint()), QColor(0xD3, 0x9F, 0x17), 24))
        << traced.pixelColor((onRing * 2).toPoint()).name().toStdString();

    // Running again replaces the pictures under the same names.
    EXPECT_EQ(OverlaySnapshots::render(engine, folder), written);
}

TEST(OverlaySnapshotsTest, AFolderThatCannotBeMadeEndsTheRunWithWhy)
{
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("a file"));
    // An ordinary file stands where a parent folder is needed, so making the folder fails whatever
    // rights the test runs with.
    QFile(file).open(QIODevice::WriteOnly);
    try {
        QQmlEngine engine;
        OverlaySnapshots::render(engine, file + QStringLiteral("/pictures"));
        ADD_FAILURE() << "The run went on.";
    } catch (const SnapshotError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("could not be made"))) << error.what();
    }
}

} // namespace
} // namespace velkin
