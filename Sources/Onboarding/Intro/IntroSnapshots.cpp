/*
 * Renders the intro card to PNG files at one frozen moment. Each picture is a name and a list of
 * intro events; `render` resets a new model, replays the events on it, applies the picture's extra
 * step and hands the model to the card view together with a frame clock over a fixed time. A
 * moment inside an animation is reached by setting its start time back, since the clock itself
 * stands still. The event lists build on one another, so a change to an early step reaches every
 * later picture.
 */
#include "Onboarding/Intro/IntroSnapshots.h"

#include "Core/Intro/IntroInk.h"
#include "Core/Intro/IntroLayout.h"
#include "Core/Support/FixedClock.h"
#include "Onboarding/Intro/IntroModel.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QQuickItem>

#include <functional>

namespace velkin::IntroSnapshots {

namespace {

using namespace Qt::StringLiterals;
using Kind = IntroEvent::Kind;

// Page left around the card on each side: the card is placed at (24, 24) and the scene is 48
// larger both ways.
constexpr double margin = 24;

// The one moment the pictures are drawn at. Animation offsets are counted back from it, so a run
// does not depend on the real time.
QDateTime drawnAt() { return QDateTime(QDate(2026, 9, 24), QTime(0, 15, 5), Qt::UTC); }
// So long ago that every step's entrance is over.
QDateTime longAgo() { return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC); }

// One file to write. `events` are replayed in order on a model fresh from `reset`, and `returning`
// goes to that `reset`, before the first event.
struct Picture {
    QString name;
    QList<IntroEvent> events;
    bool returning = false;
    // Sets what the events cannot, given the time the picture is drawn at.
    std::function<void(IntroModel&, const QDateTime&)> extra;
};

// The pictures in the order they are written: 14 listed, 8 of the birth and 2 of the greeting.
// With the sheet of pieces that makes the 25 files the header promises, so adding one here changes
// that number too.
QList<Picture> pictures()
{
    const QList<IntroEvent> toSurvey { IntroEvent::of(Kind::SignIn), IntroEvent::of(Kind::SignInSucceeded) };
    const QList<IntroEvent> toStyle = toSurvey
        + QList { IntroEvent::pickSource(AttributionSource::InstagramAd), IntroEvent::of(Kind::SurveyDelayElapsed) };
    const QList<IntroEvent> toColour = toStyle
        + QList { IntroEvent::pickStyle(BuddyStyle::PuffPals), IntroEvent::of(Kind::ContinueFromStyle) };
    const QList<IntroEvent> toBirth = toColour
        + QList { IntroEvent::pickColour(u"#D39F17"_s), IntroEvent::of(Kind::ColourDelayElapsed) };
    const QList<IntroEvent> signingIn { IntroEvent::of(Kind::SignIn) };
    const auto failing = [&](SignInFailure failure) { return signingIn + QList { IntroEvent::signInFailed(failure) }; };

    QList<Picture> list {
        { u"1-welcome"_s, {} },
        { u"1a-welcome-signing-in"_s, signingIn },
        { u"1b-welcome-after-back"_s, toSurvey + QList { IntroEvent::of(Kind::Back) } },
        { u"1c-welcome-failed"_s, failing(SignInFailure::Failed) },
        { u"1d-welcome-server-unreachable"_s, failing(SignInFailure::ServerUnreachable) },
        { u"1e-welcome-not-configured"_s, failing(SignInFailure::NotConfigured) },
        { u"1f-welcome-back"_s, {}, true },
        { u"2-survey-hover-youtube"_s, toSurvey, false,
            [](IntroModel& model, const QDateTime&) { model.setHoveredSource(AttributionSource::Youtube); } },
        { u"2b-survey-picked"_s, toSurvey + QList { IntroEvent::pickSource(AttributionSource::InstagramAd) } },
        { u"3-style"_s, toStyle },
        { u"3b-style-puff-pals"_s, toStyle + QList { IntroEvent::pickStyle(BuddyStyle::PuffPals) } },
        { u"3c-style-dreamy-cloud"_s, toStyle + QList { IntroEvent::pickStyle(BuddyStyle::DreamyCloud) } },
        { u"4-colour"_s, toColour },
        { u"4b-colour-yellow-picked"_s, toColour + QList { IntroEvent::pickColour(u"#D39F17"_s) } },
    };
    for (const double t : { 0.2, 0.5, 0.98, 1.3, 1.7, 2.45, 2.68, 3.0 }) {
        // The birth is drawn `t` seconds in by putting its start that far before the fixed time:
        // 0.5 becomes a start 500 ms earlier. Two decimals in the name keep the files apart and
        // give "5-birth-0.50".
        list.append({ QString::asprintf("5-birth-%.2f", t), toBirth, false,
            [t](IntroModel& model, const QDateTime& now) { model.setBirthStart(now.addMSecs(-qint64(t * 1000))); } });
    }
    const QList<IntroEvent> toHi = toBirth + QList { IntroEvent::of(Kind::BirthFinished) };
    list.append({ u"6-hi"_s, toHi });
    list.append({ u"6b-hi-hovered"_s, toHi, false, [](IntroModel& model, const QDateTime&) { model.setHomeButtonHovered(true); } });
    return list;
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    const FixedClock clock(drawnAt());
    FrameClock frames(clock);
    const QDir out(folder);
    QStringList written;
    const auto write = [&](const QImage& image, const QString& name) {
        const QString path = out.filePath(name + u".png"_s);
        OffscreenSnapshot::writePNG(image, path);
        written.append(path);
    };

    std::unique_ptr<QQuickItem> pieces = Views::make(engine, u"Onboarding"_s, u"IntroPiecesView"_s, {});
    // The sheet has no parent to size it, so it takes its own implicit size. That is read before
    // the item is moved into `grab`.
    const QSizeF piecesSize(pieces->implicitWidth(), pieces->implicitHeight());
    pieces->setSize(piecesSize);
    write(OffscreenSnapshot::grab(std::move(pieces), SnapshotScene { .size = piecesSize.toSize(), .devicePixelRatio = 2 }),
        u"0-pieces"_s);

    for (const Picture& picture : pictures()) {
        // The view gets a bare pointer to the model. The model is declared before the item, so it
        // is destroyed after it.
        IntroModel model;
        model.reset(u"Hi, Oriel."_s, false, longAgo(), picture.returning);
        // Stands in for the window, which marks the card as appeared when it is really shown.
        model.markAppeared(longAgo());
        for (const IntroEvent& event : picture.events)
            model.apply(event);
        // Runs after the events, on the state they left, and counts its times from the same clock
        // the view reads.
        if (picture.extra)
            picture.extra(model, clock.now());
        // Read after the events, because the height comes from the progress they led to.
        const QSizeF card(IntroLayout::cardWidth, model.progress().cardHeight());
        std::unique_ptr<QQuickItem> item = Views::make(engine, u"Onboarding"_s, u"IntroCardView"_s,
            { { u"intro"_s, QVariant::fromValue(&model) }, { u"clock"_s, QVariant::fromValue(&frames) },
                { u"paintsFlatBackground"_s, true } });
        item->setPosition({ margin, margin });
        item->setSize(card);
        const SnapshotScene scene { .size = (card + QSizeF(2 * margin, 2 * margin)).toSize(),
            .devicePixelRatio = 2,
            .background = Colors::fromHexOrBlue(IntroInk::dimmedPage) };
        write(OffscreenSnapshot::grab(std::move(item), scene), picture.name);
    }
    return written;
}

} // namespace velkin::IntroSnapshots
