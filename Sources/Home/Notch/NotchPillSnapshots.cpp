/*
 * Builds sample states and presenters in memory and draws each through one Writer, whose sheet and
 * clocks are shared so that the pictures agree on the moment. render makes the folder, runs the
 * write functions in turn and returns the paths the sheet collected. States and presenters are
 * handed to the views as pointers to local objects, so each has to stay alive until its write call
 * returns.
 */
#include "Home/Notch/NotchPillSnapshots.h"

#include "Core/DailySuggestions/MorningRules.h"
#include "Core/Dictation/DictationCopy.h"
#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/HomeLayout/PeekContent.h"
#include "Core/Notch/NotchGeometry.h"
#include "Core/Notch/NotchShapes.h"
#include "Core/Notch/TextBoxCurve.h"
#include "Core/Presence/WozzleNews.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/FixedClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/Kit/HomeSample.h"
#include "Home/Kit/NotchViewGeometry.h"
#include "Home/Notch/NotchPillPresenter.h"
#include "Home/NotchState.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotError.h"
#include "SharedUI/SnapshotSheet.h"

#include <QDir>
#include <QSaveFile>

#include <functional>

namespace velkin::NotchPillSnapshots {

namespace {

// The peek, the text box and the greeting are all opened on this one display.
constexpr quint32 display = 1;
constexpr QSizeF pillSize { 360, 32 };
constexpr double pillAudioLevel = 0.3;
// Goes into both the picture's height and the view's notchHeight, which have to agree.
constexpr double peekNotchHeight = 37;
const QString sampleColor = QStringLiteral("#D39F17");

// Every picture is drawn at this moment; the states changed five seconds
// before it.
QDateTime drawnAt()
{
    // A fixed time in UTC keeps the pictures independent of the day and of the machine's time
    // zone.
    return QDateTime(QDate(2026, 9, 24), QTime(0, 15, 5), Qt::UTC);
}

QDateTime secondsBefore(const QDateTime& time, double seconds)
{
    // Fractions of a millisecond are dropped: 0.08 seconds becomes 80 ms, 5 seconds becomes 5000
    // ms.
    return time.addMSecs(-qint64(seconds * 1000));
}

// The picture files and the moment they are drawn at.
class Writer {
public:
    Writer(QQmlEngine& engine, const QString& folder)
        : m_sheet(engine, QStringLiteral("Home"), folder)
        , m_clock(drawnAt())
        , m_frames(m_clock)
    {
    }

    QDateTime now() const { return m_clock.now(); }
    // Not const, because the views receive a pointer to this clock as a property.
    FrameClock& frames() { return m_frames; }

    void write(const QString& name, const QString& view, const QVariantMap& properties, const QSizeF& size)
    {
        m_sheet.write(name, view, properties, size);
    }

    const QStringList& written() const { return m_sheet.written(); }

private:
    SnapshotSheet m_sheet;
    // m_frames is built from m_clock, and members are initialised in the order of declaration, so
    // m_clock has to stay above m_frames.
    FixedClock m_clock;
    FrameClock m_frames;
};

// One pill picture. In the scenes below, `previous` is set for a Change, which needs a style to
// come from, and is empty for a Snap or a Grow.
struct PillScene {
    QString name;
    std::optional<NotchPillStyle> style;
    std::optional<NotchPillStyle> previous;
    NotchPillMotion motion;
    // How long before the picture the change happened.
    double secondsAgo = 5;
};

QList<PillScene> pillScenes()
{
    const auto mode = [](const BuddyMode& mode) { return NotchPillStyle::style(mode); };
    const auto dictation = [](DictationPill pill) { return std::optional(NotchPillStyle::style(pill)); };
    // The pictures are written in this order, which is not that of their numbers: n11 follows n5,
    // and n8 to n10 come last. n4 overrides secondsAgo with 0.08, so it is drawn 80 ms after its
    // change, while the others are drawn 5 seconds after theirs.
    return {
        { QStringLiteral("n1-listening"), mode(BuddyMode::listening()), std::nullopt, NotchPillMotion::Snap },
        { QStringLiteral("n2-thinking"), mode(BuddyMode::thinking()), mode(BuddyMode::listening()),
            NotchPillMotion::Change },
        { QStringLiteral("n3-speaking"), mode(BuddyMode::speaking()), mode(BuddyMode::thinking()),
            NotchPillMotion::Change },
        { QStringLiteral("n4-thinking-growing"), mode(BuddyMode::thinking()), std::nullopt, NotchPillMotion::Grow,
            0.08 },
        { QStringLiteral("n5-drawing"), mode(BuddyMode::drawing()), mode(BuddyMode::speaking()),
            NotchPillMotion::Change },
        { QStringLiteral("n11-acting"), mode(BuddyMode::acting(QStringLiteral("Mail"))), mode(BuddyMode::thinking()),
            NotchPillMotion::Change },
        { QStringLiteral("n8-dictating"), dictation({ DictationPill::Dictating {} }), std::nullopt, NotchPillMotion::Snap },
        { QStringLiteral("n9-writing"), dictation({ DictationPill::Writing {} }), dictation({ DictationPill::Dictating {} }),
            NotchPillMotion::Change },
        { QStringLiteral("n10-note"), dictation({ DictationPill::Note { DictationCopy::copied.toString() } }), std::nullopt,
            NotchPillMotion::Grow },
    };
}

void writePills(Writer& writer)
{
    for (const PillScene& scene : pillScenes()) {
        // This presenter gets no state, so nothing replaces the change set on it. A new one for
        // each scene keeps the pictures apart.
        NotchPillPresenter pill;
        pill.setChange({ scene.style, scene.previous, scene.motion, secondsBefore(writer.now(), scene.secondsAgo),
            pillAudioLevel });
        // The picture is wider than the pill by one ear on each side; its height stays 32.
        writer.write(scene.name, QStringLiteral("NotchStatusPillView"),
            { { QStringLiteral("pill"), QVariant::fromValue(&pill) },
                { QStringLiteral("clock"), QVariant::fromValue(&writer.frames()) },
                { QStringLiteral("pillSize"), pillSize } },
            pillSize + QSizeF(2 * NotchShapes::ear, 0));
    }
}

// The badge on a notched screen: the notch in light grey surroundings with the
// badge on its lower right corner, in the badge's resting frame.
void writeBadges(Writer& writer)
{
    // The 37 points of the notch's height appear three times below and have to match. Frames have
    // y up, so taking 37 off the far edge leaves out the top strip: 982 - 37 = 945 points remain.
    const QRectF screen(0, 0, 1512, 982);
    const NotchGeometry notch(screen, 37, 190);
    // The width comes from the notch geometry's own intro bar, so the two geometries stay in step.
    const HomeGeometry home(screen, screen.adjusted(0, 0, 0, -37), 37, notch.introBarFrame().width(), std::nullopt);
    const NotchViewGeometry geometry = NotchViewGeometry::of(notch, home);
    // One count of a single digit, one of two digits and one above 99.
    const QList<QPair<QString, int>> counts { { QStringLiteral("p-news-badge"), 2 },
        { QStringLiteral("p-news-badge-12"), 12 }, { QStringLiteral("p-news-badge-99plus"), 120 } };
    for (const auto& [name, count] : counts) {
        writer.write(name, QStringLiteral("NewsBadgeScene"),
            { { QStringLiteral("geometry"), QVariant::fromValue(geometry) },
                { QStringLiteral("badgeText"), WozzleNews::badgeText(count) },
                { QStringLiteral("badgeLabel"), WozzleNews::label(count) } },
            notch.badgeRestingFrame().size());
    }
}

// The sample looks share one character and differ in hair, hair style and background.
WozzleLook look(int hair, WozzleHairStyle style, int background)
{
    return WozzleLook(hair, style, background, WozzleCharacter::PuffPal);
}

void writeFile(const QString& path)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves no partial file under the real name. The checks stop at the first failure, and
    // errorString then describes that step.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1 || !file.commit())
        throw SnapshotError(QStringLiteral("The sample file %1 could not be written: %2").arg(path, file.errorString()));
}

// Two agents, one with a finished job that made three files, and a pinned
// chat, with the three sample files in the first agent's folder.
std::shared_ptr<ChatStore> peekChats(const Clock& clock, Sleeper& sleeper, const QDateTime& finishedAt)
{
    const QString folder = HomeSample::tempFolder(QStringLiteral("peek-snapshot"));
    // The folder has to exist before the files are written, since QSaveFile does not create
    // directories.
    OffscreenSnapshot::makeFolder(folder);
    const QStringList files { QStringLiteral("brief.pdf"), QStringLiteral("chart.png"), QStringLiteral("notes.md") };
    for (const QString& name : files)
        writeFile(QDir(folder).filePath(name));

    auto store = std::make_shared<ChatStore>(ChatStore::Dependencies { nullptr, clock, sleeper },
        ChatStoreConfig { .saveDebounce = std::chrono::milliseconds(0) });
    // Pinning needs the new chat's id. When appendUser returns none, the pin is skipped and the
    // rest of the sample is still built.
    if (const std::optional<QUuid> pinned
        = store->appendUser(QStringLiteral("what's on my calendar?"), ChatTurnTarget::newChat()))
        store->setPinned(true, *pinned);

    // The agent's folder is the one the three files were just written to, so the bare file names
    // in its job below match real files.
    const QUuid scout = store->createWozzle({ .name = QStringLiteral("Skill Scout"),
                                                .job = QStringLiteral("Finds skills."),
                                                .look = look(2, WozzleHairStyle::Buns, 2),
                                                .folderPath = folder },
        true);
    const QUuid job = store->beginWork(scout, QStringLiteral("s"), std::nullopt);
    // The job has to be begun first, as finishWork takes its id. The callback fills in the result,
    // with the finish time given by the caller, five seconds before the picture, and the same
    // three files in reverse order.
    store->finishWork(job, scout, QStringLiteral("Found three skills worth a look."), [&](WozzleWork& work) {
        work.state = WozzleWork::State::Done;
        work.finishedAt = finishedAt;
        work.files = { WozzleFile(QStringLiteral("notes.md")), WozzleFile(QStringLiteral("chart.png")),
            WozzleFile(QStringLiteral("brief.pdf")) };
    });
    // This agent has no job, and its path is the first folder's with "-radar" added; no sample
    // files are written there.
    store->createWozzle({ .name = QStringLiteral("Daily Radar"),
                            .job = QStringLiteral("Watches the news."),
                            .look = look(0, WozzleHairStyle::Bob, 1),
                            .folderPath = folder + QStringLiteral("-radar") },
        true);
    return store;
}

void writePeek(Writer& writer, Sleeper& sleeper, const QDateTime& changedAt)
{
    // Declared before the state that is built from it, so it is destroyed after that state.
    const FixedClock clock(writer.now());
    NotchState state({ clock, sleeper, nullptr });
    state.setStore(peekChats(clock, sleeper, changedAt));
    state.setDrawsStatically(true);
    state.callbacks().peekApps = [] {
        return QStringList { QStringLiteral("gmail"), QStringLiteral("slack"), QStringLiteral("notion") };
    };
    // The store and the app list are set before the peek is shown, and the rows are counted
    // afterwards, because the picture's height follows from their number.
    state.showPeek(display);
    const double height = PeekContent::height(int(state.peekRows().size()), peekNotchHeight);
    writer.write(QStringLiteral("p-peek"), QStringLiteral("QuickPeekView"),
        { { QStringLiteral("state"), QVariant::fromValue(&state) },
            { QStringLiteral("clock"), QVariant::fromValue(&writer.frames()) },
            { QStringLiteral("notchHeight"), peekNotchHeight } },
        QSizeF(PeekContent::width, height));
}

void writeTextBoxes(Writer& writer, Sleeper& sleeper, const QDateTime& changedAt)
{
    const QList<QPair<QString, QString>> drafts { { QStringLiteral("n6-textbox-empty"), QString() },
        { QStringLiteral("n7-textbox-typed"), QStringLiteral("what's this chart saying?") } };
    for (const auto& [name, draft] : drafts) {
        // Each draft gets a fresh state, so nothing carries over from the picture before.
        const FixedClock clock(writer.now());
        NotchState state({ clock, sleeper, nullptr });
        state.setColorHex(sampleColor);
        state.openTextBox(display, changedAt);
        state.setTextDraft(draft);
        // Both pictures have the same fixed window size, whatever the length of the draft.
        writer.write(name, QStringLiteral("NotchTextBox"),
            { { QStringLiteral("state"), QVariant::fromValue(&state) },
                { QStringLiteral("clock"), QVariant::fromValue(&writer.frames()) },
                { QStringLiteral("drawsFieldAsText"), true } },
            TextBoxCurve::windowSize);
    }
}

void writeMorningHello(Writer& writer, Sleeper& sleeper, const QDateTime& changedAt)
{
    const FixedClock clock(writer.now());
    NotchState state({ clock, sleeper, nullptr });
    // The 3 passed to MorningRules::line is the number of looks, written by hand: adding or
    // removing a look means changing it too. The batch id is new on each run, unlike the fixed
    // values beside it.
    const MorningHello hello { .batchID = QUuid::createUuid(),
        .looks = { look(2, WozzleHairStyle::Buns, 2), look(0, WozzleHairStyle::Bob, 1),
            look(1, WozzleHairStyle::Spiky, 3) },
        .greeting = QStringLiteral("Morning, Alex."),
        .line = MorningRules::line(3),
        .preview = QStringLiteral("\u201CI'll go through Indie Hackers and Reddit to find you a project worth "
                                  "starting\u201D") };
    state.showMorningHello(hello, display, changedAt);
    const QRectF screen(0, 0, 1512, 982);
    // The same 32 points go into both geometries, and the area below them is 982 - 32 = 950 high.
    // Here the width of 257 is given directly, and the notch geometry gets no width.
    const HomeGeometry home(screen, QRectF(0, 0, 1512, 950), 32, 257, std::nullopt);
    const NotchGeometry notch(screen, 32, std::nullopt);
    writer.write(QStringLiteral("n12-morning-hello"), QStringLiteral("MorningHelloView"),
        { { QStringLiteral("state"), QVariant::fromValue(&state) },
            { QStringLiteral("clock"), QVariant::fromValue(&writer.frames()) },
            { QStringLiteral("geometry"), QVariant::fromValue(NotchViewGeometry::of(notch, home)) },
            { QStringLiteral("reduceMotion"), true } },
        home.helloFrame().size());
}

} // namespace

// The sleeper and the writer live here, so they outlast the states built in the calls below. The
// list returned holds 9 pills, 3 badges, 1 peek, 2 text boxes and 1 greeting, which makes 16
// paths.
QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    Writer writer(engine, folder);
    SystemSleeper sleeper;
    const QDateTime changedAt = secondsBefore(writer.now(), 5);
    writePills(writer);
    writeBadges(writer);
    writePeek(writer, sleeper, changedAt);
    writeTextBoxes(writer, sleeper, changedAt);
    writeMorningHello(writer, sleeper, changedAt);
    return writer.written();
}

} // namespace velkin::NotchPillSnapshots
