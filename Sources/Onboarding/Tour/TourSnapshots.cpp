#include "Onboarding/Tour/TourSnapshots.h"

#include "Core/Support/FixedClock.h"
#include "Core/Tour/TourLayout.h"
#include "Onboarding/Tour/IntroVideoModel.h"
#include "Onboarding/Tour/ShowMePanelModel.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QQuickItem>

#include <cmath>
#include <functional>

namespace velkin::TourSnapshots {

namespace {

using namespace Qt::StringLiterals;

constexpr double margin = 24;

QDateTime drawnAt() { return QDateTime(QDate(2026, 9, 24), QTime(0, 15, 5), Qt::UTC); }

QDateTime secondsBefore(const QDateTime& time, double seconds) { return time.addMSecs(-std::llround(seconds * 1000)); }

struct ShowMePicture {
    QString name;
    // Sets the moment shown, given the time the picture is drawn at.
    std::function<void(ShowMePanelModel&, const QDateTime&)> moment;
};

QList<ShowMePicture> showMePictures()
{
    QList<ShowMePicture> list { { u"t0-showme"_s, [](ShowMePanelModel&, const QDateTime&) { } } };
    for (const double t : { 0.08, 0.15, 0.24 }) {
        list.append({ QString::asprintf("t0b-showme-grow-%.2f", t),
            [t](ShowMePanelModel& model, const QDateTime& now) { model.setShownAt(secondsBefore(now, t)); } });
    }
    list.append({ u"t0c-showme-close-0.15"_s,
        [](ShowMePanelModel& model, const QDateTime& now) { model.setCloseStartedAt(secondsBefore(now, 0.15)); } });
    return list;
}

struct VideoPicture {
    QString name;
    // Seconds of playback.
    double time;
    QColor backdrop;
    std::optional<QString> caption;
};

QList<VideoPicture> videoPictures()
{
    return {
        { u"v1-video-on-white"_s, 12, Qt::white, std::nullopt },
        { u"v2-video-on-dark"_s, 62, Qt::black, std::nullopt },
        { u"v3-video-corner-caption"_s, 67, Qt::black, u"Researching your competitors now."_s },
    };
}

constexpr QSizeF videoBubbleSize { 362, 239 };
constexpr double videoDuration = 118;

QString write(std::unique_ptr<QQuickItem> item, const QSizeF& size, const QColor& background, const QString& folder,
    const QString& name)
{
    item->setPosition({ margin, margin });
    item->setSize(size);
    const SnapshotScene scene { .size = (size + QSizeF(2 * margin, 2 * margin)).toSize(), .devicePixelRatio = 2,
        .background = background };
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    OffscreenSnapshot::writePNG(OffscreenSnapshot::grab(std::move(item), scene), path);
    return path;
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    const FixedClock clock(drawnAt());
    FrameClock frames(clock);
    QStringList written;
    for (const ShowMePicture& picture : showMePictures()) {
        ShowMePanelModel model;
        picture.moment(model, clock.now());
        std::unique_ptr<QQuickItem> item = Views::make(engine, QStringLiteral("Onboarding"),
            QStringLiteral("ShowMePanelView"),
            { { QStringLiteral("panel"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
        written.append(write(std::move(item), TourLayout::showMeWindowSize, Qt::white, folder, picture.name));
    }
    for (const VideoPicture& picture : videoPictures()) {
        IntroVideoModel model;
        model.setTime(picture.time);
        model.setDuration(videoDuration);
        if (picture.caption)
            model.setCaption(IntroCornerCaption { *picture.caption, secondsBefore(clock.now(), 1), false });
        std::unique_ptr<QQuickItem> still = Views::make(engine, QStringLiteral("Onboarding"),
            QStringLiteral("IntroVideoStill"), {});
        std::unique_ptr<QQuickItem> item = Views::make(engine, QStringLiteral("Onboarding"),
            QStringLiteral("IntroVideoBubble"),
            { { QStringLiteral("video"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) },
                { QStringLiteral("content"), QVariant::fromValue(still.get()) } });
        still.release()->setParent(item.get());
        written.append(write(std::move(item), videoBubbleSize, picture.backdrop, folder, picture.name));
    }
    return written;
}

} // namespace velkin::TourSnapshots
