#include "Home/Dock/WozzleDockSnapshots.h"

#include "Core/Presence/WozzleDock.h"
#include "Core/Support/FixedClock.h"
#include "Home/Dock/DockCardPresenter.h"
#include "Home/Dock/WozzleDockState.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotError.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QPainter>
#include <QQuickItem>
#include <QSaveFile>
#include <QTimeZone>

#include <cmath>

namespace velkin::WozzleDockSnapshots {

namespace {

constexpr double margin = 24;
constexpr double scale = 2;
const QRectF screen(0, 0, 400, 400);

QDateTime drawnAt()
{
    return QDateTime(QDate(2026, 9, 24), QTime(15, 30), Qt::UTC);
}

QDateTime minutesBefore(int minutes)
{
    return drawnAt().addSecs(-60 * qint64(minutes));
}

void writeFile(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1 || !file.commit())
        throw SnapshotError(QStringLiteral("The sample file %1 could not be written: %2").arg(path, file.errorString()));
}

WozzleProfile profile(const QString& name, const QString& job, const WozzleLook& look, const QString& base)
{
    const QString folder = QDir(base).filePath(name.toLower());
    OffscreenSnapshot::makeFolder(folder);
    return { .name = name, .job = job, .intro = {}, .suggestions = {}, .look = look, .folderPath = folder };
}

ConversationMessage run(WozzleWork::State state, const QString& text, int startedMinutesAgo, int minutes = 4)
{
    WozzleWork work;
    work.state = state;
    work.taskID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    work.startedAt = minutesBefore(startedMinutesAgo);
    if (!WozzleWork::isUnfinished(state))
        work.finishedAt = minutesBefore(startedMinutesAgo - minutes);
    ConversationMessage message;
    message.id = QUuid::createUuid();
    message.role = ConversationMessage::Role::Assistant;
    message.text = text;
    message.timestamp = work.finishedAt.value_or(work.startedAt);
    message.work = std::move(work);
    return message;
}

Chat agent(WozzleProfile profile, QList<ConversationMessage> messages)
{
    return Chat { .id = QUuid::createUuid(), .createdAt = minutesBefore(120), .messages = std::move(messages),
        .wozzle = std::move(profile) };
}

// The three sample agents: one at work, one that shipped a result with
// files and next steps, and one whose several runs ended with a stop.
struct Samples {
    Chat working;
    Chat shippy;
    Chat research;
};

Samples samples(const QString& base)
{
    Samples agents {
        agent(profile(QStringLiteral("Tracker"), QStringLiteral("Keeps an eye on prices."),
                  WozzleLook(4, WozzleHairStyle::Bob, 1, WozzleCharacter::PuffPal), base),
            {}),
        agent(profile(QStringLiteral("Shippy"), QStringLiteral("Writes launch emails."),
                  WozzleLook(2, WozzleHairStyle::Bob, 2, WozzleCharacter::PuffPal), base),
            {}),
        agent(profile(QStringLiteral("Research"), QStringLiteral("Digs into questions."),
                  WozzleLook(6, WozzleHairStyle::Bob, 3, WozzleCharacter::DreamyCloud), base),
            {}),
    };
    ConversationMessage tracking = run(WozzleWork::State::Working, {}, 3);
    tracking.work->progress = { QStringLiteral("Opened the shop's price page"),
        QStringLiteral("Comparing this week's prices with last week's") };
    agents.working.messages = { tracking };

    const QString shippyFolder = agents.shippy.wozzle->folderPath;
    const QStringList files { QStringLiteral("launch-email.md"), QStringLiteral("hero.png"), QStringLiteral("brief.pdf") };
    ConversationMessage shipped = run(WozzleWork::State::Done,
        QStringLiteral("The launch email is ready: a short subject, three lines on what's new and a link."), 20);
    for (const QString& name : files) {
        writeFile(QDir(shippyFolder).filePath(name));
        shipped.work->files.append(WozzleFile(name));
    }
    shipped.work->nextSteps = { QStringLiteral("Make it shorter"), QStringLiteral("Write a follow-up for next week") };
    agents.shippy.messages = { shipped };

    agents.research.messages = {
        run(WozzleWork::State::Done, QStringLiteral("Found five papers on sleep and memory."), 300),
        run(WozzleWork::State::Done, QStringLiteral("Summed up the two best ones."), 200),
        run(WozzleWork::State::Stopped, QStringLiteral("Stopped while reading the third paper."), 40),
    };
    return agents;
}

// The picture files and how they are made.
class Writer {
public:
    Writer(QQmlEngine& engine, const QString& folder)
        : m_engine(engine)
        , m_folder(folder)
        , m_clock(drawnAt())
        , m_frames(m_clock)
    {
    }

    const Clock& clock() const { return m_clock; }

    // The column of `dock`, on its own ground inside the grey margin.
    void writeColumn(const QString& name, WozzleDockState& state)
    {
        std::unique_ptr<QQuickItem> item = make(QStringLiteral("WozzleDockColumnView"),
            { { QStringLiteral("state"), QVariant::fromValue(&state) },
                { QStringLiteral("clock"), QVariant::fromValue(&m_frames) },
                { QStringLiteral("drawsStatically"), true } });
        const QSizeF size = state.dock().layout().columnFrame().size();
        write(name, std::move(item), size, Colors::fromHexOrBlue(u"#2B3A4A"));
    }

    // The card the dock shows, sized to itself.
    void writeCard(const QString& name, WozzleDockState& state)
    {
        DockCardPresenter card;
        card.setState(&state);
        if (!card.isShown())
            throw SnapshotError(QStringLiteral("The dock showed no card for %1.").arg(name));
        std::unique_ptr<QQuickItem> item = make(QStringLiteral("WozzleDockCardView"),
            { { QStringLiteral("state"), QVariant::fromValue(&state) },
                { QStringLiteral("clock"), QVariant::fromValue(&m_frames) },
                { QStringLiteral("card"), QVariant::fromValue(&card) },
                { QStringLiteral("drawsStatically"), true } });
        const QSizeF size(item->implicitWidth(), item->implicitHeight());
        write(name, std::move(item), size, std::nullopt);
    }

    QStringList written() const { return m_written; }

private:
    std::unique_ptr<QQuickItem> make(const QString& view, const QVariantMap& properties)
    {
        return Views::make(m_engine, QStringLiteral("Home"), view, properties);
    }

    // The view of `size` points (not always whole) with its margin; the
    // picture is cut to the exact number of pixels.
    void write(const QString& name, std::unique_ptr<QQuickItem> item, const QSizeF& size,
        const std::optional<QColor>& ground)
    {
        item->setPosition({ margin, margin });
        item->setSize(size);
        const QSizeF scene = size + QSizeF(2 * margin, 2 * margin);
        QImage view = OffscreenSnapshot::grab(std::move(item),
            { .size = QSize(int(std::ceil(scene.width())), int(std::ceil(scene.height()))),
                .devicePixelRatio = scale,
                .background = Qt::transparent });
        const QSize pixels(int(std::lround(scene.width() * scale)), int(std::lround(scene.height() * scale)));
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Colors::fromHexOrBlue(u"#4F4F4F"));
        // Painted pixel for pixel.
        view.setDevicePixelRatio(1);
        {
            QPainter painter(&picture);
            if (ground)
                painter.fillRect(QRectF(margin * scale, margin * scale, size.width() * scale, size.height() * scale),
                    *ground);
            painter.drawImage(QPointF(0, 0), view);
        }
        picture.setDevicePixelRatio(scale);
        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        OffscreenSnapshot::writePNG(picture, path);
        m_written.append(path);
    }

    QQmlEngine& m_engine;
    QString m_folder;
    FixedClock m_clock;
    FrameClock m_frames;
    QStringList m_written;
};

// A dock of one agent whose card the pointer opened.
struct OneCard {
    WozzleDock dock;
    WozzleDockState state;

    OneCard(const Chat& chat, const Clock& clock)
        : state(dock, clock, Calendar(QTimeZone::utc()))
    {
        dock.setVisibleFrame(screen);
        dock.update({ chat });
        dock.pointerMoved(dock.layout().faceCentre(0), false, clock.now());
    }
};

ConversationMessage& lastRun(Chat& chat)
{
    for (auto message = chat.messages.rbegin(); message != chat.messages.rend(); ++message) {
        if (message->work)
            return *message;
    }
    throw SnapshotError(QStringLiteral("The sample agent %1 has no run.").arg(chat.wozzle->name));
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    Writer writer(engine, folder);
    const Clock& clock = writer.clock();
    const QString work = QDir(QDir::tempPath()).filePath(QStringLiteral("dock-snapshots"));
    Samples agents = samples(work);

    // Research was docked first, so Shippy's face is on top.
    WozzleDock stack;
    WozzleDockState stackState(stack, clock, Calendar(QTimeZone::utc()));
    stack.setVisibleFrame(screen);
    stack.update({ agents.shippy, agents.research });
    writer.writeColumn(QStringLiteral("d1-stack-two"), stackState);

    {
        OneCard card(agents.shippy, clock);
        writer.writeCard(QStringLiteral("d2-card-shippy"), card.state);
    }
    {
        OneCard card(agents.research, clock);
        writer.writeCard(QStringLiteral("d3-card-research"), card.state);
    }
    {
        OneCard card(agents.working, clock);
        writer.writeCard(QStringLiteral("d4-card-working"), card.state);
    }
    {
        OneCard research(agents.research, clock);
        research.dock.toggleHistory();
        writer.writeCard(QStringLiteral("d5-card-history-open"), research.state);
    }

    lastRun(agents.working).work->computer
        = ComputerPermission { .state = ComputerPermission::State::Asking, .app = QStringLiteral("Safari") };
    {
        OneCard card(agents.working, clock);
        writer.writeCard(QStringLiteral("d7-card-needs-you"), card.state);
    }
    {
        OneCard shippy(agents.shippy, clock);
        shippy.dock.typing(QStringLiteral("make it shorter"), agents.shippy.id);
        writer.writeCard(QStringLiteral("d-card-reply"), shippy.state);
    }
    {
        OneCard shippy(agents.shippy, clock);
        shippy.dock.setListeningChatID(agents.shippy.id);
        shippy.dock.setAudioLevel(0.6);
        writer.writeCard(QStringLiteral("d-card-listening"), shippy.state);
    }
    lastRun(agents.shippy).work->questions
        = { QStringLiteral("What's the product called?"), QStringLiteral("Who is the email for?") };
    {
        OneCard card(agents.shippy, clock);
        writer.writeCard(QStringLiteral("d-card-asking"), card.state);
    }

    stack.togglePill();
    writer.writeColumn(QStringLiteral("d6-stack-collapsed"), stackState);
    return writer.written();
}

} // namespace velkin::WozzleDockSnapshots
