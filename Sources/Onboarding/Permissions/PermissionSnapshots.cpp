/*
 * Draws the permission panel in its states, and the drag tile on two pages, into PNG files and
 * returns their paths. Time stands still in a FixedClock, so a motion is caught midway by giving
 * it a start a little before that clock's time. For each panel picture a new model is reset to its
 * page at rest, then the picture's `moment` function adjusts it before the view is made and
 * grabbed.
 */
#include "Onboarding/Permissions/PermissionSnapshots.h"

#include "Core/Permissions/PanelCopy.h"
#include "Core/Permissions/PanelInk.h"
#include "Core/Permissions/SettingsWindow.h"
#include "Core/Support/FixedClock.h"
#include "Onboarding/Permissions/PermissionPanelModel.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QQuickItem>

#include <functional>

namespace velkin::PermissionSnapshots {

namespace {

using namespace Qt::StringLiterals;

constexpr double margin = 24;
constexpr QSizeF viewSize { 440, 210 };
// The notch's intro bar, which the panel grows out of.
constexpr QSizeF introBar { 222, 32 };
// Behind the drag tiles: a light settings window.
constexpr QStringView tileBackground = u"#D8DADF";

// Given in UTC, so the time zone of the machine that draws has no influence.
QDateTime drawnAt() { return QDateTime(QDate(2026, 9, 24), QTime(0, 15, 5), Qt::UTC); }
// Far enough before `drawnAt()` that a page change stamped with it has long ended, which leaves
// the page settled.
QDateTime longAgo() { return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC); }

QDateTime secondsBefore(const QDateTime& time, double seconds) { return time.addMSecs(-qint64(seconds * 1000)); }

// One picture of the panel. The name becomes the file name, without its extension, and the page is
// what the model is reset to before `moment` runs.
struct Picture {
    QString name;
    PermissionPage page;
    // Sets the moment shown, given the time the picture is drawn at.
    std::function<void(PermissionPanelModel&, const QDateTime&)> moment;
};

QList<Picture> pictures()
{
    using P = PermissionPage;
    const auto step = [](PermissionKind kind, StepPhase phase) { return P::step(kind, phase); };
    const auto a = PermissionKind::Accessibility;
    const auto s = PermissionKind::ScreenRecording;
    const auto m = PermissionKind::Microphone;
    // Leaves the model as `render()` has just reset it, for pages shown without motion.
    const auto resting = [](PermissionPanelModel&, const QDateTime&) { };
    QList<Picture> list {
        { u"p0-intro"_s, P::intro(), resting },
        { u"p1a-accessibility-ask"_s, step(a, StepPhase::Ask), resting },
        { u"p1b-accessibility-waiting"_s, step(a, StepPhase::Waiting), resting },
        { u"p1c-accessibility-open"_s, step(a, StepPhase::Open), resting },
        { u"p1d-accessibility-granted"_s, step(a, StepPhase::Granted), resting },
        { u"p2a-screen-ask"_s, step(s, StepPhase::Ask), resting },
        { u"p2b-screen-waiting"_s, step(s, StepPhase::Waiting), resting },
        { u"p2c-screen-open"_s, step(s, StepPhase::Open), resting },
        { u"p2d-screen-granted"_s, step(s, StepPhase::Granted), resting },
        { u"p3a-complete-ask"_s, P::completeScreenAccess(CheckPhase::Ask), resting },
        { u"p3b-complete-checking"_s, P::completeScreenAccess(CheckPhase::Checking), resting },
        { u"p3c-complete-failed"_s, P::completeScreenAccess(CheckPhase::Failed), resting },
        { u"p4a-mic-ask"_s, step(m, StepPhase::Ask), resting },
        { u"p4b-mic-waiting"_s, step(m, StepPhase::Waiting), resting },
        { u"p4c-mic-open"_s, step(m, StepPhase::Open), resting },
        { u"p4d-mic-granted"_s, step(m, StepPhase::Granted), resting },
        { u"p5-all-set"_s, P::allSet(), resting },
        { u"p0b-leaving-intro"_s, P::intro(),
            [](PermissionPanelModel& model, const QDateTime&) { model.setLeavingIntro(true); } },
    };
    // Each `t` is how many seconds ago the grow began: 0.05 starts it 50 ms before the drawing
    // time, under the name p8-grow-0.05. The lambda captures `t` by value because it runs after
    // this loop has ended.
    for (const double t : { 0.05, 0.1, 0.15, 0.3 }) {
        list.append({ QString::asprintf("p8-grow-%.2f", t), P::intro(),
            [t](PermissionPanelModel& model, const QDateTime& now) {
                // This second reset replaces the one in `render()`, which passes no size to grow
                // from and so would show the full panel.
                model.reset(P::intro(), introBar, false, secondsBefore(now, t));
            } });
    }
    // Here `t` counts from the start of the close, hold included, so a value below `closeHold`
    // still shows the panel at full size.
    for (const double t : { 0.1, 0.25, 0.35 }) {
        list.append({ QString::asprintf("p9-close-%.2f", t), P::allSet(),
            [t](PermissionPanelModel& model, const QDateTime& now) {
                model.setCloseStartedAt(secondsBefore(now, t));
            } });
    }
    return list;
}

// One picture of the drag tile; the page serves only to look up its hint.
struct TilePicture {
    QString name;
    PermissionPage page;
    // How long the tile has been shown.
    double age;
};

QList<TilePicture> tilePictures()
{
    return {
        { u"p7-tile-screen"_s, PermissionPage::step(PermissionKind::ScreenRecording, StepPhase::Open), 0.3 },
        { u"p7b-tile-accessibility"_s, PermissionPage::step(PermissionKind::Accessibility, StepPhase::Open), 1.0 },
    };
}

// The margin is added on both sides: a view of 440 by 210 gives a scene of 488 by 258, before the
// pixel ratio of 2.
SnapshotScene sceneAround(const QSizeF& view, const QColor& background)
{
    return { .size = (view + QSizeF(2 * margin, 2 * margin)).toSize(), .devicePixelRatio = 2,
        .background = background };
}

// Takes over the item and hands it on to the grab, so the caller's pointer is empty afterwards.
// The size has to be the one the scene was made from, or the margins would not be even on all
// sides.
QString write(std::unique_ptr<QQuickItem> item, const QSizeF& size, const SnapshotScene& scene, const QString& folder,
    const QString& name)
{
    item->setPosition({ margin, margin });
    item->setSize(size);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    OffscreenSnapshot::writePNG(OffscreenSnapshot::grab(std::move(item), scene), path);
    return path;
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    // Declared before `frames`, which is built on it: locals are destroyed in reverse order, so
    // the clock outlives its user.
    const FixedClock clock(drawnAt());
    FrameClock frames(clock);
    const SnapshotScene scene = sceneAround(viewSize, Colors::fromHexOrBlue(PanelInk::dimmedPage));
    QStringList written;
    for (const Picture& picture : pictures()) {
        // A new model for each picture, so a close or a leaving intro set for one cannot show in
        // the next. It is declared before the item that points to it.
        PermissionPanelModel model;
        // No size to grow from means no grow is started, and the old time stamp keeps the page
        // change out of the picture.
        model.reset(picture.page, std::nullopt, false, longAgo());
        picture.moment(model, clock.now());
        std::unique_ptr<QQuickItem> item = Views::make(engine, QStringLiteral("Onboarding"),
            QStringLiteral("PermissionPanelView"),
            { { QStringLiteral("panel"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
        written.append(write(std::move(item), viewSize, scene, folder, picture.name));
    }
    const SnapshotScene tileScene = sceneAround(DragTileLayout::drawingSize, Colors::fromHexOrBlue(tileBackground));
    for (const TilePicture& picture : tilePictures()) {
        // A page whose copy has no hint for the tile is skipped, so the returned list holds only
        // files that were drawn.
        const std::optional<QString> hint = PanelCopy::content(picture.page).tileHint;
        if (!hint)
            continue;
        // The age is turned into the moment the tile appeared: 0.3 gives a `shownAt` 300 ms before
        // the fixed time.
        std::unique_ptr<QQuickItem> item = Views::make(engine, QStringLiteral("Onboarding"),
            QStringLiteral("DragTileView"),
            { { QStringLiteral("hint"), *hint }, { QStringLiteral("shownAt"), secondsBefore(clock.now(), picture.age) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
        written.append(write(std::move(item), DragTileLayout::drawingSize, tileScene, folder, picture.name));
    }
    return written;
}

} // namespace velkin::PermissionSnapshots
