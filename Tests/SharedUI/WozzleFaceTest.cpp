#include "SharedUI/WozzleFace.h"

#include "Core/Support/ReferenceDate.h"
#include "PictureChecks.h"
#include "SharedUI/Colors.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Mood = MascotEnums::Mood;

// A 104-point face, centred across a scene with room above it for the "z".
constexpr double faceSize = 104;
const QPointF faceOrigin(32, 64);
const SnapshotScene faceScene { QSize(168, 200), 2, QColor(0x20, 0x28, 0x30) };

struct FaceCase {
    WozzleLook look;
    Mood mood = Mood::Idle;
    double now = 0;
    bool eyesClosed = false;
    bool animates = true;
    bool reduceMotion = false;
    bool systemReduceMotion = false;
};

QImage facePicture(const FaceCase& c)
{
    ensureQuickApplication();
    auto face = std::make_unique<WozzleFace>();
    face->setPosition(faceOrigin);
    face->setDiameter(faceSize);
    face->setLook(c.look);
    face->setMood(c.mood);
    face->setNow(*ReferenceDate::date(c.now));
    face->setEyesClosed(c.eyesClosed);
    face->setAnimates(c.animates);
    face->setReduceMotion(c.reduceMotion);
    face->setSystemReduceMotion(c.systemReduceMotion);
    return OffscreenSnapshot::grab(std::move(face), faceScene);
}

// Scene points to image pixels at the scene's device pixel ratio.
QPoint facePixel(double x, double y)
{
    return QPoint(int(x * faceScene.devicePixelRatio), int(y * faceScene.devicePixelRatio));
}

const WozzleLook facePuffPal(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal);
const WozzleLook spikyPal(5, WozzleHairStyle::Spiky, 1, WozzleCharacter::PuffPal);
const WozzleLook bunsPal(3, WozzleHairStyle::Buns, 2, WozzleCharacter::PuffPal);
const WozzleLook faceCloud(6, WozzleHairStyle::Bob, 3, WozzleCharacter::DreamyCloud);

TEST(WozzleFaceTest, DrawsEachLookAndMoodOnItsDisc)
{
    const struct {
        const char* name;
        FaceCase face;
    } cases[] = {
        { "face-puffpal-bob-idle", { facePuffPal } },
        { "face-puffpal-spiky-thinking", { spikyPal, Mood::Thinking, 0.6 } },
        { "face-puffpal-buns-listening", { bunsPal, Mood::Listening, 0.4 } },
        { "face-cloud-talking", { faceCloud, Mood::Talking, 0.125 } },
        { "face-cloud-dozing", { faceCloud, Mood::Dozing, 1.0 } },
        { "face-puffpal-eyes-closed", { facePuffPal, Mood::Idle, 0, true } },
    };
    const QRect faceBox(facePixel(faceOrigin.x(), faceOrigin.y()), QSize(208, 208));
    for (const auto& c : cases) {
        const QImage image = facePicture(c.face);
        pictures::keep(image, QString::fromLatin1(c.name));
        EXPECT_EQ(image.size(), QSize(336, 400)) << c.name;
        EXPECT_EQ(image.devicePixelRatio(), 2) << c.name;
        // Inside the disc below the head: the look's background colour.
        const QRgb background = Colors::fromHexOrBlue(c.face.look.backgroundHex()).rgb();
        EXPECT_TRUE(pictures::isNear(image.pixel(facePixel(faceOrigin.x() + faceSize / 2, faceOrigin.y() + faceSize - 2)),
            background))
            << c.name;
        // Outside the disc, at the face box's corner: the scene.
        EXPECT_TRUE(pictures::isNear(image.pixel(facePixel(faceOrigin.x() + 2, faceOrigin.y() + faceSize - 2)),
            faceScene.background.rgb()))
            << c.name;
        // The head is drawn: the disc is not one flat colour.
        EXPECT_GT(pictures::drawnBounds(image.copy(faceBox), background).height(), faceSize) << c.name;
    }
}

TEST(WozzleFaceTest, ADozingFaceLetsItsZRiseOverTheDiscsEdge)
{
    const QImage dozing = facePicture({ faceCloud, Mood::Dozing, 1.0 });
    // Above the face box nothing but the "z" is drawn.
    const QRect above(0, 0, dozing.width(), facePixel(0, faceOrigin.y()).y() - 1);
    const QRect z = pictures::drawnBounds(dozing.copy(above), faceScene.background.rgb());
    ASSERT_FALSE(z.isEmpty());
    // Right of the face's centre, reaching past its right edge.
    EXPECT_GT(z.left(), facePixel(faceOrigin.x() + faceSize / 2, 0).x());
    EXPECT_GT(z.right(), facePixel(faceOrigin.x() + faceSize, 0).x());

    // Reduced motion keeps the shut eyes but drops the "z".
    const QImage still = facePicture({ faceCloud, Mood::Dozing, 1.0, false, true, true });
    EXPECT_TRUE(pictures::drawnBounds(still.copy(above), faceScene.background.rgb()).isEmpty());
}

TEST(WozzleFaceTest, StillFacesIgnoreTheTimeAndShutEyesOverrideTheMood)
{
    // Thinking tilts the head 4 degrees at 0.6 s unless the face is stilled.
    const QImage thinking = facePicture({ spikyPal, Mood::Thinking, 0.6 });
    const QImage atRest = facePicture({ spikyPal, Mood::Thinking, 0 });
    EXPECT_GT(pictures::differingShare(thinking, atRest), 0.005);
    for (const FaceCase& still : { FaceCase { spikyPal, Mood::Thinking, 0.6, false, false },
             FaceCase { spikyPal, Mood::Thinking, 0.6, false, true, true },
             FaceCase { spikyPal, Mood::Thinking, 0.6, false, true, false, true } })
        EXPECT_EQ(facePicture(still), atRest);

    // Listening opens the eyes wider, but shut eyes are shut in every mood.
    const QImage listeningShut = facePicture({ bunsPal, Mood::Listening, 0, true });
    EXPECT_EQ(listeningShut, facePicture({ bunsPal, Mood::Idle, 0, true }));
    EXPECT_GT(pictures::differingShare(listeningShut, facePicture({ bunsPal, Mood::Listening, 0 })), 0.002);
}

// A face that counts the pictures it paints.
class CountingFace : public WozzleFace {
public:
    int paints = 0;

protected:
    void paintPicture(QPainter& painter) override
    {
        ++paints;
        WozzleFace::paintPicture(painter);
    }
};

TEST(WozzleFaceTest, ADozingFacesFramesPaintItsHeadOnlyWhenItsBreathMovedIt)
{
    ensureQuickApplication();
    QQuickWindow window;
    window.resize(120, 120);
    // The "z" is white.
    window.setColor(faceScene.background);
    auto* face = new CountingFace;
    face->setParentItem(window.contentItem());
    face->setPosition(QPointF(20, 50));
    face->setDiameter(38);
    face->setLook(faceCloud);
    face->setMood(Mood::Dozing);
    const WozzleViewMotion breath { .mood = WozzleMood::Dozing, .pixels = 38 };
    // The face's own frames, each once its "z" has risen a pixel.
    const double interval = face->frameInterval();
    ASSERT_EQ(interval, breath.frameInterval());
    // Where the "z" rises: from the face's top-right corner up.
    const QRect zPath(50, 0, 20, 60);
    constexpr int frames = 10;
    int breaths = 0;
    int zMoves = 0;
    QImage previous;
    for (int frame = 0; frame < frames; ++frame) {
        const double time = 0.2 + frame * interval;
        face->setNow(*ReferenceDate::date(time));
        const QImage picture = window.grabWindow().convertToFormat(QImage::Format_ARGB32);
        if (frame == 0 || breath.pose(time).scale != breath.pose(time - interval).scale)
            ++breaths;
        if (frame > 0 && picture.copy(zPath) != previous.copy(zPath))
            ++zMoves;
        previous = picture;
    }
    // The "z" rose at every frame; the head was painted at the first and
    // whenever its rim moved on by an eighth of a pixel.
    EXPECT_EQ(zMoves, frames - 1);
    EXPECT_EQ(face->paints, breaths);
    EXPECT_LT(breaths, frames / 2);
}

TEST(WozzleFaceTest, StillFacesAskForNoFrames)
{
    ensureQuickApplication();
    WozzleFace face;
    EXPECT_EQ(face.frameInterval(), 0);
    face.setMood(Mood::Dozing);
    EXPECT_DOUBLE_EQ(face.frameInterval(), 1.0 / 15);
    face.setAnimates(false);
    EXPECT_EQ(face.frameInterval(), 0);
}

} // namespace
} // namespace velkin
