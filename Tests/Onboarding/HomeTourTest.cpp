#include "Core/HomeLayout/HomeTourScript.h"
#include "Core/Wozzles/StarterWozzles.h"
#include "Onboarding/Tour/HomeTour.h"
#include "AdvanceInSteps.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"

#include <gmock/gmock.h>

#include <QCoreApplication>

#include <cmath>
#include <utility>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

WozzleIdentity identity(const QString& name)
{
    return WozzleIdentity {
        .name = name,
        .job = u"Does "_s + name + u'.',
        .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal),
    };
}

QString shape(const Annotation& annotation)
{
    const auto text = [](const char* kind, const QRectF& rect) {
        return u"%1 %2,%3 %4x%5"_s.arg(QLatin1String(kind)).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(
            rect.height());
    };
    if (const auto* box = std::get_if<AnnotationShape::Box>(&annotation.shape.value))
        return text("box", box->rect);
    if (const auto* loop = std::get_if<AnnotationShape::Loop>(&annotation.shape.value))
        return text("loop", loop->rect);
    return u"other"_s;
}

// A home tour on virtual time whose effects are written down, each with the
// milliseconds since the start. Home shows on a 1280 x 800 screen; a starter
// that is made gets a row and a face in the list.
struct HomeTourBench {
    const bool hasApplication = (ensureQuickApplication(), true);
    QStringList effects;
    std::optional<HomeTourAnchors> anchors = HomeTourAnchors {
        .displayID = 4,
        .screenFrame = QRectF(0, 0, 1280, 800),
        .chatList = QRectF(100, 200, 300, 400),
        .talkPill = QRectF(500, 100, 200, 40),
    };
    QList<WozzleIdentity> starters;
    QStringList unmakeable;
    bool played = true;
    bool muted = false;
    // How long a played line takes; stopping speech ends it.
    double speech = 0;
    CancelToken speaking;
    int introWozzles = 0;
    int finished = 0;
    FakeClock clock;
    HomeTour tour { HomeTour::Dependencies {
        .openHome = [this] { note(u"open home"_s); },
        .closeHome = [this] {
            note(u"close home"_s);
            tour.homeClosed();
        },
        .anchors = [this] { return anchors; },
        .draw = [this](Annotation annotation) -> QCoro::Task<void> {
            EXPECT_EQ(annotation.displayID, 4u);
            EXPECT_EQ(annotation.ink, AnnotationInk::White);
            note(u"draw "_s + shape(annotation));
            co_return;
        },
        .clearOutlines = [this] { note(u"clear"_s); },
        .returnBuddy = [this]() -> QCoro::Task<void> {
            note(u"return"_s);
            co_return;
        },
        .speakLine = [this](QString line) -> QCoro::Task<bool> {
            note(u"say "_s + line);
            co_await clock.sleep(std::chrono::milliseconds(qint64(speech * 1000)), speaking);
            co_return played;
        },
        .isSpeechMuted = [this] { return muted; },
        .stopSpeaking = [this] {
            note(u"stop speaking"_s);
            speaking.cancel();
        },
        .setTouring = [this](bool on) { note(on ? u"touring"_s : u"touring off"_s); },
        .introWozzleCount = [this] { return introWozzles; },
        .starters = [this]() -> QCoro::Task<QList<WozzleIdentity>> { co_return starters; },
        .insertStarter = [this](const WozzleIdentity& made) -> std::optional<QUuid> {
            if (unmakeable.contains(made.name))
                return std::nullopt;
            note(u"make "_s + made.name);
            const QUuid chat = QUuid::createUuid();
            names.insert(chat, made.name);
            const double y = 500 - 50 * names.size();
            anchors->rows.insert(chat, QRectF(100, y, 300, 40));
            anchors->avatars.insert(chat, QRectF(110, y + 5, 30, 30));
            return chat;
        },
        .openChat = [this](const QUuid& chat) { note(u"open "_s + names.value(chat)); },
        .showEmptyState = [this] { note(u"empty page"_s); },
        .didMakeStarters = [this] { note(u"made"_s); },
        .prepareStarters = [this] { note(u"prepare"_s); },
        .startersFromNotes = [] { return true; },
        .requestFirstSuggestions = [this] { note(u"first suggestions"_s); },
        .revealSuggestions = [this] { note(u"reveal"_s); },
        .sleeper = clock,
    } };
    QHash<QUuid, QString> names;

    HomeTourBench()
    {
        tour.onFinished = [this] { note(u"finished"_s); ++finished; };
    }

    void note(const QString& what) { effects << u"%1 %2"_s.arg(clock.elapsed().count()).arg(what); }
    void advance(double seconds) { advanceInSteps(clock, seconds); }
    QStringList take() { return std::exchange(effects, {}); }
};

// The whole walk: the list boxed and the pill looped with their lines, five
// starters offered of which three are made (the third on the empty page,
// without outline or chat), the suggestions asked for, the goodbye said
// while the tour closes home, which it does not take for an interruption.
TEST(HomeTourTest, WalksHomeMakesThreeStartersAndClosesHomeDuringTheGoodbye)
{
    HomeTourBench bench;
    bench.starters = { identity(u"A"_s), identity(u"B"_s), identity(u"C"_s), identity(u"D"_s), identity(u"E"_s) };
    bench.speech = 0.2;
    bench.tour.start();
    bench.tour.start();
    bench.advance(10);

    const auto line = [](int at, const QString& text) { return u"%1 say %2"_s.arg(at).arg(text); };
    EXPECT_THAT(bench.take(),
        ElementsAre(u"0 prepare"_s, u"0 touring"_s, u"0 open home"_s,
            u"1000 draw box 100,200 300x400"_s, line(1000, HomeTourScript::lineOne()),
            u"1700 draw loop 490,650 220x60"_s,
            line(1700, HomeTourScript::lineTwo(ShortcutBinding::standard(ShortcutAction::PushToTalk))),
            u"2400 clear"_s, line(2400, HomeTourScript::startersLine()),
            u"2600 make A"_s, u"2600 made"_s, u"3300 draw loop 104,309 42x42"_s, u"3800 open A"_s,
            line(3800, StarterWozzles::line(identity(u"A"_s), 0)),
            u"4500 make B"_s, u"4500 made"_s, u"5200 draw box 100,360 300x40"_s, u"5500 open B"_s,
            line(5500, StarterWozzles::line(identity(u"B"_s), 1)),
            u"6200 empty page"_s, u"6200 make C"_s, u"6200 made"_s, u"6450 clear"_s,
            line(6450, StarterWozzles::line(identity(u"C"_s), 2)),
            u"7150 first suggestions"_s, u"7150 return"_s, u"7650 clear"_s,
            line(7650, HomeTourScript::closingLine()), u"9150 reveal"_s, u"9150 close home"_s,
            u"9150 touring off"_s, u"9150 finished"_s));
    EXPECT_FALSE(bench.tour.isRunning());
}

// Closing home mid-line stops the speech, wipes the outlines, flies the
// companion back and ends the tour once; nothing more is said or made. Closed
// during the goodbye's lead-in, the goodbye is dropped and home stays as the
// user left it.
TEST(HomeTourTest, ClosingHomeEndsTheTourAtOnce)
{
    HomeTourBench bench;
    bench.starters = { identity(u"A"_s) };
    bench.speech = 3;
    bench.tour.start();
    bench.advance(2);
    bench.take();
    bench.tour.homeClosed();
    bench.tour.homeClosed();
    bench.advance(20);
    EXPECT_THAT(bench.take(),
        ElementsAre(u"2000 stop speaking"_s, u"2000 clear"_s, u"2000 return"_s, u"2000 reveal"_s,
            u"2000 touring off"_s, u"2000 finished"_s));

    HomeTourBench late;
    late.anchors = std::nullopt;
    late.tour.start();
    late.advance(2);
    late.tour.homeClosed();
    late.advance(5);
    const QStringList effects = late.take();
    EXPECT_THAT(effects.filter(u"close home"_s), IsEmpty());
    EXPECT_EQ(late.finished, 1);
}

// The first line counts the intro video's agents still listed; a line that
// was not heard, unplayed or muted, gets its reading time before the next.
TEST(HomeTourTest, TheFirstLineAndTheReadingTimeOfLinesNotHeard)
{
    const struct {
        const char* name;
        int introWozzles;
        bool played;
        bool muted;
        QString first;
    } cases[] = {
        { "two sent off", 2, true, false, HomeTourScript::lineOneWithIntroWozzles() },
        { "one sent off", 1, true, false, HomeTourScript::lineOne() },
        { "three sent off, muted", 3, true, true, HomeTourScript::lineOne() },
        { "not played", 0, false, false, HomeTourScript::lineOne() },
    };
    for (const auto& [name, introWozzles, played, muted, first] : cases) {
        SCOPED_TRACE(name);
        HomeTourBench bench;
        bench.introWozzles = introWozzles;
        bench.played = played;
        bench.muted = muted;
        bench.tour.start();
        bench.advance(12);
        const QStringList effects = bench.take();
        const bool heard = played && !muted;
        const double reading = heard ? 0 : HomeTourScript::fallbackDuration(first);
        EXPECT_TRUE(effects.contains(u"1000 say "_s + first)) << effects.join(u'\n').toStdString();
        EXPECT_TRUE(effects.contains(u"%1 draw loop 490,650 220x60"_s.arg(std::llround((1.5 + reading) * 1000))))
            << effects.join(u'\n').toStdString();
    }
}

// Without their outlines' places the list and the pill go unsaid; a starter that cannot be
// made is passed over without a line, the next keeps its place in the
// order; with no starters the tour goes straight to the suggestions.
TEST(HomeTourTest, MissingAnchorsAndStartersSkipTheirBeats)
{
    HomeTourBench bench;
    bench.anchors = HomeTourAnchors { .displayID = 4, .screenFrame = QRectF(0, 0, 1280, 800) };
    bench.starters = { identity(u"A"_s), identity(u"B"_s) };
    bench.unmakeable = { u"A"_s };
    bench.tour.start();
    bench.advance(10);
    EXPECT_THAT(bench.take(),
        ElementsAre(u"0 prepare"_s, u"0 touring"_s, u"0 open home"_s, u"1000 clear"_s,
            u"1000 say "_s + HomeTourScript::startersLine(), u"1000 make B"_s, u"1000 made"_s,
            u"1700 draw box 100,310 300x40"_s, u"2000 open B"_s,
            u"2000 say "_s + StarterWozzles::line(identity(u"B"_s), 1), u"2500 first suggestions"_s,
            u"2500 return"_s, u"3000 clear"_s, u"3000 say "_s + HomeTourScript::closingLine(), u"4500 reveal"_s,
            u"4500 close home"_s, u"4500 touring off"_s, u"4500 finished"_s));

    HomeTourBench none;
    none.tour.start();
    none.advance(10);
    const QStringList effects = none.take();
    EXPECT_THAT(effects.filter(u"make"_s), IsEmpty());
    EXPECT_THAT(effects.filter(HomeTourScript::startersLine()), IsEmpty());
    EXPECT_TRUE(effects.contains(u"2000 first suggestions"_s)) << effects.join(u'\n').toStdString();
}

} // namespace
} // namespace velkin
